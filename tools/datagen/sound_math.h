// The functions the sounds are made with, computed from additions, multiplications and
// divisions only, so the samples come out bit for bit the same whatever C library and
// processor make them (the desktop's data generator and the browser's sound maker alike).
#pragma once

#include <cmath>

namespace sm {

// e^r for |r| <= ln 2 / 2, by its series to the 13th power (the rest below 1e-17).
inline double expSmall(double r) {
    double p = 1.0 / 6227020800.0;  // 1 / 13!
    const double inv[13] = {1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
                            1.0 / 5040.0,      1.0 / 720.0,      1.0 / 120.0,     1.0 / 24.0,     1.0 / 6.0,
                            1.0 / 2.0,         1.0,              1.0};
    for (double c : inv) p = p * r + c;
    return p;
}

inline double exp(double x) {
    if (x > 709.0) x = 709.0;
    if (x < -745.0) return 0.0;
    const double ln2Hi = 6.93147180369123816490e-01, ln2Lo = 1.90821492927058770002e-10;
    double k = std::floor(x * 1.44269504088896338700 + 0.5);
    double r = (x - k * ln2Hi) - k * ln2Lo;
    return std::ldexp(expSmall(r), (int)k);
}

inline double exp2(double x) {
    if (x > 1023.0) x = 1023.0;
    if (x < -1075.0) return 0.0;
    double k = std::floor(x + 0.5);
    return std::ldexp(expSmall((x - k) * 6.93147180559945309417e-01), (int)k);
}

// sin and cos of |r| <= pi / 4 by their series (the rest below 1e-19).
inline double sinSmall(double r) {
    double r2 = r * r, p = 1.0 / 355687428096000.0;  // 1 / 17!
    const double c[8] = {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
                         -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0,         1.0};
    for (double k : c) p = p * r2 + k;
    return p * r;
}

inline double cosSmall(double r) {
    double r2 = r * r, p = -1.0 / 6402373705728000.0;  // -1 / 18!
    const double c[9] = {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0,
                         1.0 / 40320.0,          -1.0 / 720.0,         1.0 / 24.0,        -1.0 / 2.0,
                         1.0};
    for (double k : c) p = p * r2 + k;
    return p;
}

// x = n pi/2 + r with pi/2 in three parts, each product with n exact while |n| < 2^20.
inline double quarterTurns(double x, int* n) {
    double k = std::floor(x * 6.36619772367581382433e-01 + 0.5);
    *n = (int)((long long)k & 3);
    return ((x - k * 1.57079632673412561417e+00) - k * 6.07710050630396597660e-11) - k * 2.02226624871116645580e-21;
}

inline double sin(double x) {
    int n;
    double r = quarterTurns(x, &n);
    switch (n) {
        case 0: return sinSmall(r);
        case 1: return cosSmall(r);
        case 2: return -sinSmall(r);
        default: return -cosSmall(r);
    }
}

inline double cos(double x) {
    int n;
    double r = quarterTurns(x, &n);
    switch (n) {
        case 0: return cosSmall(r);
        case 1: return -sinSmall(r);
        case 2: return -cosSmall(r);
        default: return sinSmall(r);
    }
}

inline double tan(double x) { return sin(x) / cos(x); }

inline double tanh(double x) {
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    double e = exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

// Float arguments give float results, worked out in double and rounded once.
inline float exp(float x) { return (float)exp((double)x); }
inline float exp2(float x) { return (float)exp2((double)x); }
inline float sin(float x) { return (float)sin((double)x); }
inline float cos(float x) { return (float)cos((double)x); }
inline float tanh(float x) { return (float)tanh((double)x); }

}  // namespace sm
