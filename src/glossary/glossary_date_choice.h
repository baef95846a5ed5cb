#pragma once
// The date lists of the glossary entry dialog as plain values: which years the year list
// offers, and the day a choice of day, month and year comes to.
#include <chrono>

#include "platform/calendar_dates.h"

namespace ledgerly {

struct GlossaryYears {
    int first;
    int last;
};

// Every year from 1900 to 2199, widened to take in today's year and the year of date when it
// is a real year (so the current date and the date of any stored entry can be chosen).
GlossaryYears glossaryYears(std::chrono::year_month_day date, std::chrono::year today);

// The date a stored entry opens with in the dialog: its parts as stored where they are valid,
// the month January and the day clamped to the month otherwise, the year today's when it lies
// outside years.
std::chrono::year_month_day glossaryDialogDate(std::chrono::year_month_day date,
                                               GlossaryYears years, std::chrono::year today);

}  // namespace ledgerly
