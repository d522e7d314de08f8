/*
 * Enters four game menus against a counting cloud account and checks that sign-in is tried only
 * when nobody is signed in, with the outcome going to the log. useAuth installs a CountingAuth and
 * drops the ZuFirebaseAuth singleton, so no instance tied to an earlier account survives the swap.
 * entering hides the menu type behind a callable, which lets one table drive them all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/DatabaseFixture.h"
#include "model/domino/DominoScenes.h"
#include "model/hiddenObject/HOMenuScene.h"
#include "model/lumberjack/LumberjackMenuScene.h"
#include "model/tower/TowerMenuScene.h"
#include "services/sdk/AuthSdk.h"
#include "services/sdk/Backends.h"
#include "services/wrappers/ZuFirebaseAuth.h"

using namespace zu;
using namespace zu::test;

namespace {

// A cloud account that counts sign-ins and lets each one succeed or fail.
class CountingAuth : public AuthSdk {
  public:
    CountingAuth(bool signedIn, bool succeeds) : signedIn_(signedIn), succeeds_(succeeds) {}
    // The listener hears the present state at once and isn't kept, so a later sign-in is not
    // announced through it.
    void setStateListener(StateListener listener) override { listener(signedIn_); }
    std::optional<std::string> currentUserId() const override {
        return signedIn_ ? std::optional<std::string>("u-1") : std::nullopt;
    }
    // Calls done before returning, so the count and the log can be checked right after a menu is
    // entered. The state changes first: on success a callback asking for currentUserId already
    // gets "u-1".
    bool signInAnonymously(std::function<void(const AuthResult&)> done) override {
        ++signIns;
        signedIn_ = succeeds_;
        done({succeeds_, succeeds_ ? "" : "refused"});
        return true;
    }
    void idToken(bool, TokenCallback done) override { done(std::nullopt); }
    int signIns = 0;

  private:
    bool signedIn_;
    bool succeeds_;
};

class MenuScenesTest : public DatabaseFixture {
  protected:
    void TearDown() override {
        Backends::install(previous_);
        ZuFirebaseAuth::destroyInstance();
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        DatabaseFixture::TearDown();
    }
    std::shared_ptr<CountingAuth> useAuth(bool signedIn, bool succeeds) {
        auto auth = std::make_shared<CountingAuth>(signedIn, succeeds);
        // Starts from a copy of the saved backends, so only the account differs from the normal
        // setup.
        Backends backends = previous_;
        backends.auth = auth;
        Backends::install(backends);
        ZuFirebaseAuth::destroyInstance();
        return auth;
    }
    // Initialised while the fixture is constructed, before a test can install anything, so
    // TearDown has the original set to put back.
    Backends previous_ = Backends::current();
};

template <class Menu>
std::function<void()> entering() {
    return [] {
        auto menu = std::make_shared<Menu>(std::vector<std::string>{}, nullptr, SceneData{});
        menu->loadAssets();
        menu->loadAssetsFinish();
    };
}

TEST_F(MenuScenesTest, AMenuSignsInOnlyWhenSignedOutAndOnlyLogsTheOutcome) {
    struct Menu {
        const char* name;
        std::function<void()> enter;
    };
    const Menu menus[] = {{"TowerMenuScene", entering<TowerMenuScene>()},
                          {"HOMenuScene", entering<HOMenuScene>()},
                          {"LumberjackMenuScene", entering<LumberjackMenuScene>()},
                          {"DominoMenuScene", entering<DominoMenuScene>()}};
    struct Case {
        bool signedIn;
        bool succeeds;
        int signIns;
        const char* logged;
    };
    const Case cases[] = {{false, true, 1, "Logged into Firebase anonymously"},
                          {false, false, 1, "Couldn't login to Firebase"},
                          {true, true, 0, nullptr}};
    for (const auto& menu : menus) {
        for (const auto& c : cases) {
            auto auth = useAuth(c.signedIn, c.succeeds);
            // All cases share one log; without this, a message from an earlier menu would satisfy
            // the checks below.
            log.clear();
            menu.enter();
            EXPECT_TRUE(log.contains(std::string(menu.name) + " model constructor")) << menu.name;
            EXPECT_EQ(auth->signIns, c.signIns) << menu.name << " signed in " << c.signedIn;
            // A null text marks the signed-in case, where only the count of zero is checked.
            if (c.logged) {
                EXPECT_TRUE(log.contains(c.logged)) << menu.name;
            }
        }
    }
}

}  // namespace
