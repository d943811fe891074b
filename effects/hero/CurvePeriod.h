#pragma once

// The curve time of `elapsed` seconds into a period, and whether the period is over. A period
// of 0 or less is over at once, at the curve's end, rather than dividing by zero.
struct CurvePeriod {
    float curveTime;
    bool over;

    static CurvePeriod At(float elapsed, float period) {
        if (!(period > 0)) return {1, true};
        return {elapsed / period, elapsed >= period};
    }
};
