// Drawing cost per step and whole duration of every effect at the title's
// and the card's size, on a shown window with the real clock.
#include "presentation/effectbox.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One table row. PausesPerStep must match how often the effect waits in a step, because the
// nominal duration is multiplied by it.
struct EffectUse {
    const char* Name;
    int PausesPerStep;
    std::function<void(TEffectBox&, const QPixmap&)> Play;
};

// Covers the whole pixmap with a diagonal gradient; a new QPixmap has undefined content until it
// is painted.
QPixmap Picture(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(0.5, Qt::green);
    gradient.setColorAt(1, Qt::blue);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the upper of the
// two middle values; an empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor yellow(255, 255, 0);
    // The box is a parameter and not a capture, so the same table serves the box of each size; the
    // colours are captured by value.
    const std::vector<EffectUse> uses = {
        {"FadeIn", 1, [](TEffectBox& b, const QPixmap& p) { b.FadeIn(p, false); }},
        {"FadeOut", 1, [](TEffectBox& b, const QPixmap& p) { b.FadeOut(p, false); }},
        {"WhiteFadeIn", 1, [](TEffectBox& b, const QPixmap& p) { b.WhiteFadeIn(p, false); }},
        {"CenterWipe", 1, [](TEffectBox& b, const QPixmap& p) { b.CenterWipe(p, emShow, eaHorizontal, Qt::black, 10); }},
        {"Zoom", 1, [](TEffectBox& b, const QPixmap& p) { b.Zoom(p, emShow, Qt::black, 5); }},
        {"CenterStretch show", 1,
         [face](TEffectBox& b, const QPixmap& p) { b.CenterStretch(p, emShow, eaHorizontal, face, 5); }},
        {"CenterStretch hide", 1,
         [face](TEffectBox& b, const QPixmap& p) { b.CenterStretch(p, emHide, eaVertical, face, 5); }},
        {"Flash", 2, [yellow](TEffectBox& b, const QPixmap& p) { b.Flash(p, yellow, 5); }},
        {"Shake", 2, [](TEffectBox& b, const QPixmap& p) { b.Shake(p, eaVertical, 5, 5, true); }},
    };
    // WaitTime per effect at card size: the battle's where it uses the
    // effect on a card or portrait, else the shortest the game uses.
    const auto cardWaitTime = [](const char* name) {
        // As a std::string, so that == compares the text and not the pointers.
        const std::string n = name;
        if (n == "Flash" || n == "FadeOut")
            return 50;
        if (n == "Shake")
            return 20;
        return 10;
    };

    std::printf("Step: drawing between two steps' events, median and max over 5 runs (Flash and Shake\n"
                "draw two frames per step). Duration: median of 5 runs over steps x pauses x WaitTime\n"
                "(goal: ratio <= 1.05 at both sizes).\n");
    std::printf("%-20s %9s %8s %8s %8s %8s %10s %10s %7s\n", "effect", "size", "steps", "med ms", "max ms", "wait",
                "nominal", "measured", "ratio");
    for (const QSize size : {QSize(632, 220), QSize(80, 100)}) {
        QWidget window;
        window.resize(size + QSize(20, 20));
        // The window owns the box and deletes it at the end of each size's pass.
        auto* box = new TEffectBox(&window);
        box->setGeometry(10, 10, size.width(), size.height());
        window.show();
        // The native window handle is null until the window is created, and exposure arrives as an
        // event, so events are pumped here. Nothing is timed before the window is on screen.
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QPixmap picture = Picture(size.width(), size.height());
        const bool title = size.width() == 632;

        for (const EffectUse& use : uses) {
            // Drawing cost: no pauses, time from one step's end to the next.
            std::vector<double> steps;
            int stepCount = 0;
            Clock::time_point last;
            // Restarts the interval at each run, so the time between two runs does not count as a
            // step.
            box->OnStartEffect = [&](TEffectBox*, TEffect) { last = Clock::now(); };
            box->OnDrawing = [&](TEffectBox*, TEffect, bool&) {
                const Clock::time_point now = Clock::now();
                // Each interval runs from the previous callback, or the effect's start, to this
                // one. The list collects the steps of all five runs.
                steps.push_back(Ms(now - last));
                last = now;
                ++stepCount;
            };
            // With no wait, the intervals hold the work of drawing and not the pauses.
            box->SetWaitTime(0);
            for (int run = 0; run < 5; ++run) {
                // Reset per run, so the count left after the loop is that of one run, the last,
                // while the times keep adding up.
                stepCount = 0;
                use.Play(*box, picture);
            }
            const int stepsPerEffect = stepCount;

            // Duration against the nominal pauses, real clock.
            box->OnStartEffect = nullptr;
            // Both handlers refer to locals of this pass, so they must be cleared before those go
            // out of scope; it also keeps the bookkeeping out of the durations.
            box->OnDrawing = nullptr;
            const int waitTime = title ? 40 : cardWaitTime(use.Name);
            box->SetWaitTime(waitTime);
            std::vector<double> durations;
            for (int run = 0; run < 5; ++run) {
                const Clock::time_point start = Clock::now();
                use.Play(*box, picture);
                durations.push_back(Ms(Clock::now() - start));
            }
            // Pauses alone, with drawing taken as free: Flash at card size waits 2 x 50 = 100 ms
            // per step, at title size 2 x 40 = 80 ms. The ratio printed below therefore shows what
            // drawing and timer overshoot add.
            const double nominal = double(stepsPerEffect) * use.PausesPerStep * waitTime;
            const double measured = Median(durations);
            std::printf("%-20s %4dx%-4d %8d %8.3f %8.3f %8d %10.0f %10.1f %7.3f\n", use.Name, size.width(),
                        size.height(), stepsPerEffect, Median(steps), *std::max_element(steps.begin(), steps.end()),
                        waitTime, nominal, measured, measured / nominal);
            // Shows each row as soon as it is measured, even when the output goes to a pipe.
            std::fflush(stdout);
        }
    }
    return 0;
}
