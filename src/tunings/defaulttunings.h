// The built-in tunings that every tuning file starts from, in file order.
#pragma once

#include "score/document.h"

#include <array>
#include <cstdint>
#include <vector>

struct DefaultTuning {
    int strings;
    const char* name;
    // Notes of strings 1..strings; on 5 strings the short string 5 sits above
    // string 1, so the notes are never sorted.
    std::array<int16_t, MaxStrings> notes;
};

inline constexpr DefaultTuning DefaultTunings[] = {
    {6, "Standard", {64, 59, 55, 50, 45, 40}},
    {6, "Dropped D", {64, 59, 55, 50, 45, 38}},
    {6, "Open D", {62, 57, 54, 50, 45, 38}},
    {6, "G Tuning", {64, 59, 55, 50, 43, 38}},
    {5, "G Tuning", {62, 59, 55, 50, 67}},
    {5, "C Tuning", {62, 59, 55, 48, 67}},
    {5, "D Tuning", {62, 57, 54, 50, 66}},
    {4, "Mandolin", {76, 69, 62, 55}},
    {4, "Bass", {43, 38, 33, 28}},
    {4, "Tenor Banjo", {69, 62, 55, 48}},
    {4, "Plectrum Banjo", {62, 59, 55, 48}},
    {4, "Ukulele", {71, 66, 62, 57}},
    {4, "Baritone Uke", {64, 59, 55, 50}},
};

// The default tunings of n strings in table order (notes beyond n are 0).
std::vector<TuningEntry> defaultTuningsFor(int n);
