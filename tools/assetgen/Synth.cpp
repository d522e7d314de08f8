/*
 * Turns JSON recipes into sample buffers and writes them as WAV or Ogg Vorbis. Both renderers
 * reduce a recipe to Layer values, run renderLayer on each and sum the mono buffers. An effect
 * sums into one channel long enough for its latest layer, while music goes through Mixer, which
 * pans each buffer and wraps it round the loop. Reverb follows the sum and normalise comes last,
 * so the recipe's peak holds however many layers overlap. Random choices come from generators
 * seeded by the recipe or by defaults, so the same build repeats a result exactly.
 */
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>

namespace assetgen {

using nlohmann::json;

namespace {

constexpr double PI = 3.14159265358979323846;

// Note 69 is 440 Hz and each 12 steps double it, so 60 gives 440 * 2^(-9/12), about 261.6 Hz.
double midiFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A single sound layer: an oscillator (or noise) with a sweep, envelope and filters.
struct Layer {
    std::string wave = "sine";
    // Pitch runs from f0 to f1 in Hz over sweep seconds; a sweep of 0 means over the whole dur.
    double f0 = 440, f1 = 440, sweep = 0;
    // Both in seconds. The release is added after dur, not taken out of it.
    double at = 0, dur = 0.1;
    // Attack and release are straight ramps. Decay is the time in which the level falls to about
    // 37 percent, and 0 turns it off.
    double attack = 0.002, decay = 0, release = 0.01;
    double gain = 0.5;
    double lowpass = 0, highpass = 0;
    // Rate in Hz, depth in semitones to either side of the pitch.
    double vibRate = 0, vibDepth = 0;
    // Depth is the share of the level taken away at the deepest point: 0.3 swings the gain between
    // 1.0 and 0.7.
    double tremRate = 0, tremDepth = 0;
    // Offsets in cents, one copy of the sound for each entry. The single 0 gives one copy in tune,
    // and an empty list would give silence.
    std::vector<double> detune{0};
    // Amplitudes of the fundamental and its multiples, used by the "additive" wave alone.
    std::vector<double> harmonics;
    uint32_t seed = 1;
};

// A key missing from the recipe keeps the value from base.
Layer parseLayer(const json& j, const Layer& base = Layer{}) {
    Layer l = base;
    l.wave = j.value("wave", l.wave);
    if (j.contains("note")) l.f0 = l.f1 = noteFrequency(j["note"].get<std::string>());
    // Read after "note", so "freq" wins when both are given. A pair is a sweep, a single number a
    // steady pitch.
    if (j.contains("freq")) {
        if (j["freq"].is_array()) {
            l.f0 = j["freq"][0].get<double>();
            l.f1 = j["freq"][1].get<double>();
        } else {
            l.f0 = l.f1 = j["freq"].get<double>();
        }
    }
    l.at = j.value("at", l.at);
    l.dur = j.value("dur", l.dur);
    l.sweep = j.value("sweep", l.sweep);
    l.attack = j.value("attack", l.attack);
    l.decay = j.value("decay", l.decay);
    l.release = j.value("release", l.release);
    l.gain = j.value("gain", l.gain);
    l.lowpass = j.value("lowpass", l.lowpass);
    l.highpass = j.value("highpass", l.highpass);
    if (j.contains("vibrato")) {
        l.vibRate = j["vibrato"][0].get<double>();
        l.vibDepth = j["vibrato"][1].get<double>();
    }
    if (j.contains("tremolo")) {
        l.tremRate = j["tremolo"][0].get<double>();
        l.tremDepth = j["tremolo"][1].get<double>();
    }
    if (j.contains("detune")) l.detune = j["detune"].get<std::vector<double>>();
    if (j.contains("harmonics")) l.harmonics = j["harmonics"].get<std::vector<double>>();
    l.seed = j.value("seed", l.seed);
    return l;
}

// Phase counts cycles, not radians, and only its fraction matters. An unknown wave name gives
// silence rather than an error. Additive sums are not scaled, so their level depends on the
// harmonics given.
double oscillator(const std::string& wave, double phase, const std::vector<double>& harmonics) {
    double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(2 * PI * p);
    if (wave == "triangle") return 1.0 - 4.0 * std::fabs(p - 0.5);
    if (wave == "square") return p < 0.5 ? 0.7 : -0.7;
    if (wave == "saw") return 2.0 * p - 1.0;
    if (wave == "additive") {
        double s = 0;
        for (size_t k = 0; k < harmonics.size(); ++k)
            s += harmonics[k] * std::sin(2 * PI * p * double(k + 1));
        return s;
    }
    return 0;
}

// Renders a layer into a mono buffer of its own (tail included).
std::vector<float> renderLayer(const Layer& l) {
    // A dur of 0.5 with a release of 0.25 makes 33075 + 1 samples. The extra one keeps the buffer
    // from being empty when both are 0.
    size_t n = size_t((l.dur + l.release) * SAMPLE_RATE) + 1;
    std::vector<float> out(n, 0.0f);
    // Seeded from the layer, so a noise layer sounds the same each time it is rendered. Detuned
    // copies share the generator and so get different noise.
    std::mt19937 rng(l.seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const double sweep = l.sweep > 0 ? l.sweep : l.dur;
    // Bells are sine partials that fade faster the higher they are.
    static const double bellRatio[] = {1.0, 2.0, 3.01, 4.17, 5.43, 6.8};
    static const double bellAmp[] = {1.0, 0.55, 0.3, 0.18, 0.1, 0.06};
    for (double cents : l.detune) {
        double det = std::pow(2.0, cents / 1200.0);
        double phase = 0;
        std::vector<double> bellPhase(6, 0.0);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / SAMPLE_RATE;
            // Once the sweep time is over this stays at 1 and the pitch holds at f1.
            double s = std::min(t / sweep, 1.0);
            // Interpolates by ratio, so the pitch moves by equal musical steps in equal times:
            // halfway from 440 to 880 is about 622, not 660. Both ends must be above zero.
            double f = l.f0 * std::pow(l.f1 / l.f0, s) * det;
            if (l.vibDepth > 0)
                f *= std::pow(2.0, l.vibDepth / 12.0 * std::sin(2 * PI * l.vibRate * t));
            double v;
            if (l.wave == "noise") {
                v = noise(rng);
            } else if (l.wave == "bell") {
                v = 0;
                for (int k = 0; k < 6; ++k) {
                    // Each partial adds up its own phase, as the ratios are not whole numbers and
                    // one shared wrapped phase would not fit them.
                    bellPhase[size_t(k)] += f * bellRatio[k] / SAMPLE_RATE;
                    // The fundamental, k = 0, gets no extra fade. With a decay of 0.4 the top
                    // partial, k = 5, fades with a time constant of 0.4 * 1.5 / 5 = 0.12 s on top
                    // of the common envelope.
                    double fade = l.decay > 0 ? std::exp(-t * k / (l.decay * 1.5)) : 1.0;
                    v += bellAmp[k] * fade * std::sin(2 * PI * bellPhase[size_t(k)]);
                }
                v *= 0.5;
            } else {
                // Phase is summed step by step rather than taken as f * t, which would jump while
                // sweep or vibrato changes f.
                phase += f / SAMPLE_RATE;
                v = oscillator(l.wave, phase, l.harmonics);
            }
            double env = l.attack > 0 ? std::min(t / l.attack, 1.0) : 1.0;
            // Decay counts from the end of the attack, so the ramp reaches its full height first.
            if (l.decay > 0) env *= std::exp(-std::max(0.0, t - l.attack) / l.decay);
            // The release multiplies whatever the decay has left, so it starts without a step. The
            // lower limit on its length avoids dividing by zero.
            if (t > l.dur) env *= std::max(0.0, 1.0 - (t - l.dur) / std::max(l.release, 1e-4));
            if (l.tremDepth > 0)
                env *= 1.0 - l.tremDepth * (0.5 + 0.5 * std::sin(2 * PI * l.tremRate * t));
            // Dividing by the number of detuned copies keeps a wider sound from also being a
            // louder one.
            out[i] += float(v * env * l.gain / double(l.detune.size()));
        }
    }
    // Two one-pole stages each way: gentle 12 dB slopes.
    if (l.lowpass > 0) {
        // The share of the gap to the input that y closes with each sample. At 1000 Hz it is 1 -
        // exp(-0.1425), about 0.13; a higher cutoff follows faster.
        double a = 1.0 - std::exp(-2 * PI * l.lowpass / SAMPLE_RATE);
        for (int pass = 0; pass < 2; ++pass) {
            double y = 0;
            for (float& x : out) x = float(y += a * (x - y));
        }
    }
    if (l.highpass > 0) {
        double a = std::exp(-2 * PI * l.highpass / SAMPLE_RATE);
        for (int pass = 0; pass < 2; ++pass) {
            double y = 0, prev = 0;
            for (float& x : out) {
                // Only changes of the input feed y, so a constant level dies away. prev has to
                // take the input before x is overwritten with the output.
                y = a * (y + x - prev);
                prev = x;
                x = float(y);
            }
        }
    }
    return out;
}

// A small Schroeder reverb: four combs into two all-passes.
class Reverb {
  public:
    // Size stretches the four combs only. At 0.7 the first is int(1557 * 0.7) = 1089 samples,
    // about 25 ms; the all-passes keep their lengths.
    explicit Reverb(double size) {
        for (int d : {1557, 1617, 1491, 1422}) combs_.push_back(Line(size_t(d * size)));
        for (int d : {225, 556}) passes_.push_back(Line(size_t(d)));
    }
    // Returns the echo alone, and the caller mixes it in. The lines remember earlier input, so
    // samples must be fed in order and each channel needs a Reverb of its own.
    float process(float in) {
        float out = 0;
        for (Line& c : combs_) {
            float y = c.buf[c.pos];
            // The feedback must stay below 1 for the echo to die out; here each trip round the
            // line keeps 78 percent.
            c.buf[c.pos] = in + y * 0.78f;
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        out *= 0.25f;
        for (Line& a : passes_) {
            float y = a.buf[a.pos];
            a.buf[a.pos] = out + y * 0.5f;
            a.pos = (a.pos + 1) % a.buf.size();
            out = y - out * 0.5f;
        }
        return out;
    }

  private:
    struct Line {
        // At least one sample, since a tiny size would otherwise leave an empty buffer and a
        // remainder by zero.
        explicit Line(size_t n) : buf(std::max<size_t>(n, 1), 0.0f) {}
        std::vector<float> buf;
        size_t pos = 0;
    };
    std::vector<Line> combs_, passes_;
};

void normalise(std::vector<float>& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence has no peak to scale by and is left as it is.
    if (m <= 0) return;
    float k = float(peak / m);
    for (float& v : s) v *= k;
}

struct Chord {
    int root;  // semitone of C
    bool minor;
};

// Leaves i at the first character after the sharps and flats, and sets it only when the letter is
// valid. The result is not wrapped: Cb is -1 and B# is 12, which noteFrequency needs to land in
// the right octave. An empty name throws as well.
int pitchClass(const std::string& name, size_t& i) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
    auto it = base.find(char(std::toupper(name.at(0))));
    if (it == base.end()) throw std::runtime_error("bad note name: " + name);
    int pc = it->second;
    i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) pc += name[i++] == '#' ? 1 : -1;
    return pc;
}

Chord parseChord(const std::string& s) {
    size_t i;
    int pc = pitchClass(s, i);
    // Wraps Cb from -1 to 11. "Bbm" gives root 10 and minor; text after the m is ignored, so "Am7"
    // is plain A minor.
    return Chord{(pc + 12) % 12, i < s.size() && s[i] == 'm'};
}

class Mixer {
  public:
    explicit Mixer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    // Adds a mono buffer at a time, wrapping past the loop's end onto its start.
    void add(const std::vector<float>& mono, double at, double pan) {
        size_t start = size_t(at * SAMPLE_RATE);
        // Pan runs from -1, left, to 1, right. The squares of the two gains add up to 1, so a
        // sound keeps its power as it moves; the centre gives about 0.707 on each side.
        float l = float(std::cos((pan + 1) * PI / 4)), r = float(std::sin((pan + 1) * PI / 4));
        for (size_t i = 0; i < mono.size(); ++i) {
            // A note in the last bar rings on into the first. The loop needs at least one frame
            // for this remainder.
            size_t k = (start + i) % left.size();
            left[k] += mono[i] * l;
            right[k] += mono[i] * r;
        }
    }
    std::vector<float> left, right;
};

}  // namespace

// "C4" is 12 * 5 + 0 = 60 and "Cb4" is 59, the same as "B3". A name without an octave number
// throws from std::stoi.
double noteFrequency(const std::string& name) {
    size_t i;
    int pc = pitchClass(name, i);
    int octave = std::stoi(name.substr(i));
    return midiFrequency(double(12 * (octave + 1) + pc));
}

// Free layers and sequence notes end up in one list and are treated alike from there on.
Sound renderEffect(const json& recipe) {
    std::vector<Layer> layers;
    for (const json& j : recipe.value("layers", json::array())) layers.push_back(parseLayer(j));
    for (const json& group : recipe.value("notes", json::array())) {
        Layer voice = parseLayer(group.value("voice", json::object()));
        for (const json& n : group.at("seq")) {
            // Each note starts from a fresh copy of the voice and replaces start, pitch and
            // length, given as [at, name, dur] with an optional gain. Without one the voice's own
            // gain applies, not that of the note before.
            Layer l = voice;
            l.at = n.at(0).get<double>();
            l.f0 = l.f1 = noteFrequency(n.at(1).get<std::string>());
            l.dur = n.at(2).get<double>();
            if (n.size() > 3) l.gain = n.at(3).get<double>();
            layers.push_back(l);
        }
    }
    double reverb = recipe.value("reverb", 0.0);
    double length = 0;
    for (const Layer& l : layers) length = std::max(length, l.at + l.dur + l.release);
    // Room for the echo to ring on after the last layer ends.
    length += reverb > 0 ? 0.6 : 0.0;
    Sound out;
    out.samples.assign(size_t(length * SAMPLE_RATE) + 1, 0.0f);
    for (const Layer& l : layers) {
        std::vector<float> buf = renderLayer(l);
        // Start and buffer length are cut to whole samples separately, so the loop below checks
        // the end of the output as well.
        size_t start = size_t(l.at * SAMPLE_RATE);
        for (size_t i = 0; i < buf.size() && start + i < out.samples.size(); ++i)
            out.samples[start + i] += buf[i];
    }
    if (reverb > 0) {
        Reverb r(recipe.value("roomSize", 0.7));
        for (float& s : out.samples) s += reverb * r.process(s);
        // Fade the last 50 ms so the tail ends in silence, not a click.
        size_t fade = std::min(out.samples.size(), size_t(SAMPLE_RATE / 20));
        // Counts back from the end: the last sample is multiplied by 0 and the level rises from
        // there towards the start. The fade is 2205 samples, or the whole sound if that is
        // shorter.
        for (size_t i = 0; i < fade; ++i)
            out.samples[out.samples.size() - 1 - i] *= float(i) / float(fade);
    }
    normalise(out.samples, recipe.value("peak", 0.7));
    return out;
}

// A chord lasts one bar of four beats. At 96 bpm a beat is 0.625 s and a bar 2.5 s, so eight
// chords make a 20 s loop. A recipe without "form" or "sections" throws.
Sound renderMusic(const json& recipe) {
    const double bpm = recipe.value("bpm", 96.0);
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    // Only the root of the key is kept. An m after it changes nothing here, as the melody counts
    // its steps on the major scale.
    const int keyRoot = parseChord(recipe.value("key", std::string("C"))).root;
    const std::vector<std::string> form = recipe.at("form").get<std::vector<std::string>>();
    const json& sections = recipe.at("sections");
    // One generator serves note seeds, drum seeds and the melody, so adding or removing a single
    // draw, such as muting the arp in one section, changes all that is drawn later.
    std::mt19937 rng(recipe.value("seed", 1u));

    std::vector<Chord> chords;
    std::vector<std::string> barSection;
    for (const std::string& name : form)
        for (const json& c : sections.at(name).at("chords")) {
            chords.push_back(parseChord(c.get<std::string>()));
            // Keeps the section name beside each chord, so chords and barSection always have the
            // same length and share an index.
            barSection.push_back(name);
        }
    const double length = double(chords.size()) * bar;
    Mixer mix(size_t(length * SAMPLE_RATE));
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};

    Layer pad = parseLayer(recipe.value("pad", json::object()));
    Layer bass = parseLayer(recipe.value("bass", json::object()));
    Layer arp = parseLayer(recipe.value("arp", json::object()));
    Layer lead = parseLayer(recipe.value("lead", json::object()));
    auto play = [&](Layer l, double midi, double at, double dur, double pan, double gainScale = 1) {
        // Works on a copy of the instrument, so pitch, length and gain set for one note do not
        // leak into the next. A sweep in the instrument's recipe is flattened here.
        l.f0 = l.f1 = midiFrequency(midi);
        l.dur = dur;
        l.gain *= gainScale;
        l.seed = uint32_t(rng());
        mix.add(renderLayer(l), at, pan);
    };
    // A time of 0 makes renderLayer sweep over the whole length of the sound.
    struct Sweep {
        double from = 440, to = 440, time = 0;
    };
    // Soft drums: a swept sine for the kick, filtered noise for snare and hat.
    auto drum = [&](const char* wave, double dur, double decay, double gain, double highpass,
                    double lowpass, Sweep sweep = {}) {
        Layer l;
        l.wave = wave;
        l.dur = dur;
        l.decay = decay;
        l.gain = gain;
        l.highpass = highpass;
        l.lowpass = lowpass;
        l.f0 = sweep.from;
        l.f1 = sweep.to;
        l.sweep = sweep.time;
        l.seed = uint32_t(rng());
        return l;
    };
    // Lifts each tone by octaves until it reaches lowest, which keeps the chords close together
    // whatever their root. C major from 55 gives 60, 64 and 55, sorted to 55, 60, 64.
    auto chordTones = [&](const Chord& c, int lowest) {
        std::vector<int> tones;
        for (int iv : {0, c.minor ? 3 : 4, 7}) {
            int m = c.root + iv;
            while (m < lowest) m += 12;
            tones.push_back(m);
        }
        std::sort(tones.begin(), tones.end());
        return tones;
    };

    // The melody of a section is composed once and replayed whenever the
    // section comes back, which gives the tune its recognisable shape.
    std::map<std::string, std::vector<std::tuple<double, int, double>>> melodies;
    // Returns start in beats from the section's beginning, MIDI note and length in beats. degree
    // counts steps of the major scale from the key's root, so 7 is the root an octave up.
    auto compose = [&](size_t firstBar, size_t bars) {
        std::vector<std::tuple<double, int, double>> notes;
        static const std::vector<std::vector<double>> rhythms{
            {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {1, 0.5, 0.5, 2}, {2, 1, 1}, {0.5, 0.5, 1, 2}, {3, 1}};
        int degree = 2;  // start on the third
        for (size_t b = 0; b < bars; ++b) {
            const Chord& c = chords[firstBar + b];
            // The last bar is always two half notes, to let the tune come to rest. The choice
            // yields a copy of the list, which the reference keeps alive for the bar.
            const auto& rhythm =
                b + 1 == bars ? std::vector<double>{2, 2} : rhythms[rng() % rhythms.size()];
            double t = 0;
            for (size_t k = 0; k < rhythm.size(); ++k) {
                // The first note of a bar always takes this path, the others about one time in
                // three.
                if (k == 0 || rng() % 3 == 0) {
                    // Strong beats land on a chord tone near the current note.
                    int best = degree, bestDist = 99;
                    // Seven neighbouring degrees cover the whole scale. From degree 2 in C over an
                    // F chord, C lies two steps away and F one, so the note becomes 3. On a tie
                    // the lower one wins, being tried first; with no match the degree stays.
                    for (int d = degree - 3; d <= degree + 3; ++d) {
                        // d can fall below zero, so the remainder is taken twice: -1 becomes 6.
                        int pc = (keyRoot + major[((d % 7) + 7) % 7]) % 12;
                        int rel = ((pc - c.root) % 12 + 12) % 12;
                        bool tone = rel == 0 || rel == 7 || rel == (c.minor ? 3 : 4);
                        if (tone && std::abs(d - degree) < bestDist) {
                            best = d;
                            bestDist = std::abs(d - degree);
                        }
                    }
                    degree = best;
                } else {
                    // Draws a step from -2 to 2 and turns 0 into 1, so a note repeats here only
                    // when the clamp holds it back.
                    int step = int(rng() % 5) - 2;
                    degree = std::clamp(degree + (step == 0 ? 1 : step), 0, 9);
                }
                // Rounds down to the root of the current octave: 9 becomes 7 and 5 becomes 0.
                if (b + 1 == bars && k + 1 == rhythm.size()) degree = 7 * (degree / 7);  // home
                int octave = degree / 7;
                // Keys above F start an octave lower to keep the tune in a similar range: G begins
                // at 72 + 7 - 12 = 67 instead of 79.
                int midi = 72 + keyRoot + 12 * octave + major[degree % 7] - (keyRoot > 5 ? 12 : 0);
                notes.emplace_back(double(b) * 4 + t, midi, rhythm[k]);
                t += rhythm[k];
            }
        }
        return notes;
    };

    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord& c = chords[b];
        const std::string& section = barSection[b];
        const json& sec = sections.at(section);
        double t0 = double(b) * bar;
        // Pad: the triad, held for the bar.
        for (int m : chordTones(c, 55)) play(pad, m, t0, bar * 0.98, (m % 2) ? -0.4 : 0.4);
        // Bass: root, a passing root, the fifth.
        int root = 36 + c.root;
        play(bass, root, t0, beat * 1.4, 0);
        play(bass, root, t0 + 1.5 * beat, beat * 0.4, 0, 0.7);
        play(bass, root + 7, t0 + 2 * beat, beat * 1.4, 0);
        // The last half beat plays the root an octave up, leading into the next bar.
        play(bass, root + 12, t0 + 3.5 * beat, beat * 0.4, 0, 0.6);
        if (sec.value("arp", true)) {
            auto tones = chordTones(c, 67);
            // Index 3 stands for the lowest tone an octave higher, since the triad has only three.
            // C major from 67 runs 67, 72, 76, 79 and back, with every second note softer.
            static const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int k = 0; k < 8; ++k) {
                int idx = pattern[k];
                int m = idx == 3 ? tones[0] + 12 : tones[size_t(idx)];
                play(arp, m, t0 + k * beat / 2, beat / 2, 0.35, k % 2 ? 0.6 : 1.0);
            }
        }
        if (sec.value("drums", true)) {
            // Kick on the first and third beat, snare on the second and fourth, and a hat halfway
            // through each beat.
            for (int k = 0; k < 4; ++k) {
                double at = t0 + k * beat;
                if (k % 2 == 0)
                    mix.add(renderLayer(drum("sine", 0.25, 0.12, 0.55, 0, 0, {130, 45, 0.12})), at,
                            0);
                else
                    mix.add(renderLayer(drum("noise", 0.12, 0.05, 0.12, 1500, 6000)), at, -0.1);
                mix.add(renderLayer(drum("noise", 0.04, 0.015, 0.06, 7000, 0)), at + beat / 2,
                        0.25);
            }
        }
    }
    // Melodies, section by section.
    for (size_t b = 0; b < chords.size();) {
        const std::string& section = barSection[b];
        // The bars of a section were added together, so b always stands on the first bar of one
        // here. A section without chords added no bars and never turns up, so b moves on by at
        // least one.
        size_t bars = sections.at(section).at("chords").size();
        if (sections.at(section).value("lead", true)) {
            // Composed against the chords of its first appearance, which fit later ones too
            // because a section's chords are the same each time.
            if (!melodies.count(section)) melodies[section] = compose(b, bars);
            for (const auto& [beatAt, midi, dur] : melodies[section])
                play(lead, midi, double(b) * bar + beatAt * beat, dur * beat * 0.95, -0.2);
        }
        b += bars;
    }
    // Reverb over the loop: a first pass warms the tail so the start of the
    // loop already carries the echo of its end.
    Reverb rl(0.9), rr(0.93);
    const float wet = float(recipe.value("reverb", 0.18));
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < mix.left.size(); ++i) {
            // The two reverbs differ slightly in size, so left and right do not echo in step.
            float l = rl.process(mix.left[i]), r = rr.process(mix.right[i]);
            // The first pass only fills the delay lines and its output is dropped. Writing it too
            // would feed echo into the second pass and add it twice.
            if (pass == 1) {
                mix.left[i] += wet * l;
                mix.right[i] += wet * r;
            }
        }
    Sound out;
    out.channels = 2;
    out.samples.resize(mix.left.size() * 2);
    for (size_t i = 0; i < mix.left.size(); ++i) {
        out.samples[2 * i] = mix.left[i];
        out.samples[2 * i + 1] = mix.right[i];
    }
    // Both channels are scaled by one factor, which keeps the balance between left and right.
    normalise(out.samples, recipe.value("peak", 0.8));
    return out;
}

bool writeWav(const Sound& sound, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Numbers go out in the machine's own byte order, so the file is valid on little-endian
    // machines, as RIFF expects.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size leaves out the first eight bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(uint16_t(sound.channels));
    u32(SAMPLE_RATE);
    // Bytes per second: 88200 for mono and 176400 for stereo, at two bytes a sample.
    u32(uint32_t(SAMPLE_RATE * sound.channels * 2));
    u16(uint16_t(sound.channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    std::vector<int16_t> pcm(sound.samples.size());
    // Samples beyond -1..1 are clipped first, since they would not fit in 16 bits; 1.0 becomes
    // 32767 and -1.0 becomes -32767.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(sound.samples[i], -1.0f, 1.0f) * 32767.0f));
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    // Closing writes out what is still buffered, so a failure at that point is reported too.
    return std::fclose(f) == 0;
}

bool writeOgg(const Sound& sound, const std::string& path, float quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, sound.channels, SAMPLE_RATE, quality)) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number, so the stream does not differ from run to run on account of it.
    ogg_stream_init(&os, 20261231);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    // Flushing puts the three header packets on pages of their own, as Vorbis requires the audio
    // to begin on a fresh page.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, size_t(og.header_len), f);
        std::fwrite(og.body, 1, size_t(og.body_len), f);
    }
    const size_t frames = sound.samples.size() / size_t(sound.channels);
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        const size_t chunk = std::min<size_t>(4096, frames - pos);
        if (chunk == 0) {
            // Zero samples tell the encoder that the input is over. It then marks its last packet
            // as the end of the stream, and the outer loop runs until the page carrying that mark
            // is written.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(chunk));
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buf[c][i] = sound.samples[(pos + i) * size_t(sound.channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(chunk));
            pos += chunk;
        }
        // All finished blocks are drained before more samples go in. A packet may not fill a page
        // yet, so the page loop can run zero times.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, size_t(og.header_len), f);
                    std::fwrite(og.body, 1, size_t(og.body_len), f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // The stream, block and encoder state go first and vorbis_info last, because the encoder state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

}  // namespace assetgen
