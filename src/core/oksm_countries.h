#pragma once
#include <QStringList>

#include <array>

// One country of the Russian classifier of the countries of the world.
struct OksmCountry {
    const char *code;   // three digits
    const char *name;   // Russian, in capitals (UTF-8)
    const char *alpha2; // two letters
    const char *alpha3; // three letters
};

inline constexpr int kOksmCountryCount = 251;

// The classifier in the order of the Russian names.
const std::array<OksmCountry, kOksmCountryCount> &OksmCountries();
// The items of the country list: "895: АБХАЗИЯ (AB|ABH)".
QStringList OksmCountryItems();
