/*
 * Builds the plot as one SVG string: the grid and frame first, then the dashed level marks, then a
 * step line and a legend entry per delay. Later elements paint over earlier ones, so the survival
 * lines lie on top. The lambdas X and Y turn seconds and shares into pixels; Y is flipped because
 * SVG counts downwards. With no runs the axes are still drawn, one second wide, without any lines.
 */
#include "app/simulate/SurvivalPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/simulate/Summary.h"

namespace {

constexpr double kWidth = 820, kHeight = 480;
// Margins in pixels, leaving 580 by 380 for the plot area; the wide right one holds the legend.
constexpr double kLeft = 70, kRight = 170, kTop = 40, kBottom = 60;
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A tick label: whole numbers without decimals.
std::string Label(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 1000) / 1000);
    return text;
}

// A tick step of 1, 2 or 5 times a power of ten giving about six ticks.
double TickStep(double span) {
    // power is the power of ten at or below raw. A span of 90 gives raw 15 and power 10; 1 × 10 is
    // too small, so the step becomes 20.
    double raw = span / 6, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

}  // namespace

std::string SurvivalSvg(const std::vector<RunRecord>& runs, double capSeconds) {
    // Ordered by delay, so lines, colours and legend entries run from the smallest delay up.
    std::map<int, std::vector<const RunRecord*>> byDelay;
    double longest = 1;
    for (const RunRecord& r : runs) {
        byDelay[r.delayMs].push_back(&r);
        longest = std::max(longest, r.survivalSeconds);
    }
    // At least 1, so that X can divide by it even when the runs or the cap are shorter.
    double xMax = std::min(std::max(longest, 1.0), std::max(capSeconds, 1.0));
    double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto X = [&](double t) { return kLeft + plotW * std::min(t, xMax) / xMax; };
    auto Y = [&](double share) { return kTop + plotH * (1 - share); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) +
                      "\" height=\"" + Num(kHeight) + "\" font-family=\"sans-serif\" " +
                      "font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Num(kLeft) + "\" y=\"24\" font-size=\"16\">Runs still alive against " +
           "time in play</text>\n";
    // Axes, ticks and grid.
    double step = TickStep(xMax);
    // The small margin keeps the last tick when the repeated additions drift just past xMax.
    for (double t = 0; t <= xMax + 1e-9; t += step)
        svg += "<line x1=\"" + Num(X(t)) + "\" y1=\"" + Num(Y(0)) + "\" x2=\"" + Num(X(t)) +
               "\" y2=\"" + Num(Y(1)) + "\" stroke=\"#eee\"/><text x=\"" + Num(X(t)) + "\" y=\"" +
               Num(Y(0) + 18) + "\" text-anchor=\"middle\">" + Label(t) + "</text>\n";
    for (int k = 0; k <= 4; ++k) {
        double share = k / 4.0;
        svg += "<line x1=\"" + Num(X(0)) + "\" y1=\"" + Num(Y(share)) + "\" x2=\"" + Num(X(xMax)) +
               "\" y2=\"" + Num(Y(share)) + "\" stroke=\"#eee\"/><text x=\"" + Num(X(0) - 8) +
               "\" y=\"" + Num(Y(share) + 4) + "\" text-anchor=\"end\">" + std::to_string(k * 25) +
               "%</text>\n";
    }
    svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(plotW) +
           "\" height=\"" + Num(plotH) + "\" fill=\"none\" stroke=\"#888\"/>\n";
    svg += "<text x=\"" + Num(kLeft + plotW / 2) + "\" y=\"" + Num(kHeight - 16) +
           "\" text-anchor=\"middle\">seconds in play</text>\n";

    // Level switches: the median time at which the runs that got there reached each level.
    for (size_t k = 0; k < 3; ++k) {
        // A negative time means the run did not reach the level, so it stays out of the median.
        std::vector<double> at;
        for (const RunRecord& r : runs)
            if (r.levelSeconds[k] >= 0) at.push_back(r.levelSeconds[k]);
        if (at.empty()) continue;
        double t = Percentile(at, 0.5);
        // X would clamp a later time to the right edge and mark it at the wrong second.
        if (t > xMax) continue;
        svg += "<line x1=\"" + Num(X(t)) + "\" y1=\"" + Num(Y(0)) + "\" x2=\"" + Num(X(t)) +
               "\" y2=\"" + Num(Y(1)) + "\" stroke=\"#999\" stroke-dasharray=\"5,4\"/><text x=\"" +
               Num(X(t) + 4) + "\" y=\"" + Num(Y(1) + 14) + "\" fill=\"#666\">level " +
               std::to_string(k + 2) + "</text>\n";
    }

    // One step line per delay.
    size_t colour = 0;
    for (const auto& [delay, list] : byDelay) {
        std::vector<double> deaths;
        for (const RunRecord* r : list)
            if (r->deathFrame >= 0) deaths.push_back(r->survivalSeconds);
        std::sort(deaths.begin(), deaths.end());
        // Runs without a death frame count in n but cause no drop, so their share is what remains
        // at the right edge.
        double n = double(list.size()), alive = n;
        std::string points = Num(X(0)) + "," + Num(Y(1));
        // Two points per death make a level stretch and then a drop. Four runs with deaths at 3 s
        // and 5 s stay at 100 % until 3, at 75 % until 5, then at 50 %.
        for (double t : deaths) {
            points += " " + Num(X(t)) + "," + Num(Y(alive / n));
            alive -= 1;
            points += " " + Num(X(t)) + "," + Num(Y(alive / n));
        }
        points += " " + Num(X(xMax)) + "," + Num(Y(alive / n));
        // Colours repeat from the seventh delay on.
        const char* c = kColours[colour % std::size(kColours)];
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(c) +
               "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
        double ly = kTop + 20 + 22 * double(colour);
        svg += "<line x1=\"" + Num(kWidth - kRight + 15) + "\" y1=\"" + Num(ly) + "\" x2=\"" +
               Num(kWidth - kRight + 45) + "\" y2=\"" + Num(ly) + "\" stroke=\"" + c +
               "\" stroke-width=\"2\"/><text x=\"" + Num(kWidth - kRight + 52) + "\" y=\"" +
               Num(ly + 4) + "\">" + std::to_string(delay) + " ms delay</text>\n";
        ++colour;
    }
    svg += "</svg>\n";
    return svg;
}
