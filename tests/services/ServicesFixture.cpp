/*
 * Gives each service test a clean start and clears up after it. SetUp installs offline backends
 * over a fresh directory, a fake clock and a captured log; TearDown undoes this, because the
 * wrappers, backends, settings and task queue are shared by the whole process. In between,
 * relaunch() renews only the wrappers and the auth backend.
 */
#include "ServicesFixture.h"

#include <unistd.h>

#include "base/core/Storage.h"
#include "base/time/TaskQueue.h"
#include "base/time/Timers.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/AdsWrapper.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/Cheating.h"
#include "services/wrappers/Tandro.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"
#include "services/wrappers/ZuFirebaseLinks.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuLocalNotifications.h"
#include "services/wrappers/ZuPushNotifications.h"

namespace zu::test {

void ServicesTest::destroyInstances() {
    ZuFirebaseAnalytics::destroyInstance();
    ZuFirebaseAuth::destroyInstance();
    ZuFirebaseDatabase::destroyInstance();
    ZuFirebaseLinks::destroyInstance();
    ZuGameServices::destroyInstance();
    ZuPushNotifications::destroyInstance();
    ZuLocalNotifications::destroyInstance();
    ZuFirebase::destroyInstance();
    Tandro::destroyInstance();
}

void ServicesTest::SetUp() {
    // The process id and test name keep test processes that run side by side out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("zu_services_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    Storage::setDirectory(dir_.string());
    scopedClock_ = std::make_unique<ScopedWallClock>(clock_);
    log_ = std::make_unique<LogCapture>();
    destroyInstances();
    TaskQueue::main().clear();
    AppInfo::reset();
    AdsWrapper::USE_TANDRO = false;
    Settings::setCurrent(Settings());
    Backends b = Backends::offline(Settings());
    analytics_ = std::make_shared<RecordingAnalytics>();
    b.analytics = analytics_;
    // Shares ownership with the installed backends, so a test can script or inspect the very
    // object in use.
    auth_ = std::dynamic_pointer_cast<OfflineAuth>(b.auth);
    database_ = std::dynamic_pointer_cast<OfflineDatabase>(b.database);
    Backends::install(b);
}

void ServicesTest::TearDown() {
    destroyInstances();
    TaskQueue::main().clear();
    Timers::clearAll();
    Backends::install(Backends::offline(Settings()));
    Settings::setCurrent(Settings());
    AppInfo::reset();
    AdsWrapper::USE_TANDRO = false;
    Cheating::reset();
    // Released after the clean-up above, so that what it logs still goes to the capture.
    log_.reset();
    scopedClock_.reset();
    std::filesystem::remove_all(dir_);
}

void ServicesTest::runTasks() {
    // A task may queue further tasks, so this goes on until a pass runs none; a task that keeps
    // requeuing itself would never let it return.
    while (TaskQueue::main().runPending() > 0) {
    }
}

void ServicesTest::relaunch() {
    destroyInstances();
    TaskQueue::main().clear();
    Backends b = Backends::current();
    // Database, analytics and storage stay as they were, so a test sees what a new session finds
    // there.
    auth_ = std::make_shared<OfflineAuth>();
    b.auth = auth_;
    Backends::install(b);
}

}  // namespace zu::test
