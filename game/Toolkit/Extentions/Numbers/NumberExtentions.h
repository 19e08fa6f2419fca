// NumberExtentions: short display texts for large numbers (a suffix per power of 1000),
// English ordinals, range tests, integer powers, a clamped lerp on doubles and a direction
// from an angle.
//
// Number texts use the current culture's number format (engine::Culture): its decimal and
// group separators, always with Latin digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>

namespace Orvel::Extentions::Numbers {

class NumberExtentions {
public:
    NumberExtentions() = delete;

    // Suffix of each group of 1000^g at position g - 1: "k", "m", "b", "t", "q", then every
    // two-letter lower-case combination "aa" ... "zz" (letters i and j at 5 + 26 i + j).
    static constexpr std::size_t kAbbreviationCount = 681;
    static const std::array<std::string, kAbbreviationCount> CURRENCY_ABBREVATIONS;

    // -- abbreviations: below 1000 the number itself, else "{q:0.00}{suffix}" with q the number
    // over 1000^g ("1.50k", "2.15b"). The long forms (unsigned, double) keep three significant
    // digits without a trailing point ("12.5k", "123k", "18.4aa"); the double form writes small
    // numbers in "N0" style ("-1,500,000"). Not-a-number and infinities are written as the
    // culture writes them ("NaN", "∞", "-∞"), never abbreviated.
    static std::string AbbrivateNum(float num);  // rounded down to an int first
    static std::string AbbrivateNum(int num);
    static std::string AbbrivateNum(uint64_t num);
    static std::string AbbrivateNum(double num);

    // "1st", "12th", "-1th" with the number, or the upper-case suffix alone ("ST", "TH").
    static std::string GetOrderText(int index, bool withNumber);

    // -- ranges: the int form takes the bounds as given, the float form orders them first
    static bool Between(int x, int min, int max, bool inclusive = false);
    static bool Between(float x, float min, float max, bool inclusive = false);
    // Any other numbers with a fraction among them (Between(0.5, 0, 1), doubles) take the
    // float form; without this, C++ would truncate a double x beside int bounds to the int form.
    template <class X, class Min, class Max>
    requires((std::is_arithmetic_v<X> && std::is_arithmetic_v<Min> && std::is_arithmetic_v<Max>)&&!(
        std::is_integral_v<X> && std::is_integral_v<Min> &&
        std::is_integral_v<Max>)) static bool Between(X x, Min min, Max max,
                                                      bool inclusive = false) {
        return Between(float(x), float(min), float(max), inclusive);
    }

    // -- val multiplied by itself pow times (1 for pow <= 0); the int form wraps on overflow
    static int Pow(int val, int pow);
    static float Pow(float val, int pow);
    static double Pow(double val, int pow);

    // (end - start) * clamp(t, 0, 1) + start, in double precision.
    static double Lerp(float t, double start, double end);

    // The unit direction (cos, sin) of an angle in degrees.
    static glm::vec2 DegreeToDirection(float deg);
};

}  // namespace Orvel::Extentions::Numbers
