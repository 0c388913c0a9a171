#pragma once
// The user's locale, asked item by item: the program's locale calls over
// the POSIX locale of the environment.
//
// A locale identifier names a locale that has been asked for; identifiers
// are handed out by LocaleIdOf and stay valid for the whole process.

#include <cstdint>
#include <optional>
#include <string>

using LCID = std::uint32_t;
// The code of one locale item.
using LCTYPE = std::uint32_t;

inline constexpr LCTYPE LOCALE_SLIST = 0x0C;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
inline constexpr LCTYPE LOCALE_SCURRENCY = 0x14;
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x19;
inline constexpr LCTYPE LOCALE_ICURRENCY = 0x1B;
inline constexpr LCTYPE LOCALE_INEGCURR = 0x1C;
inline constexpr LCTYPE LOCALE_SDATE = 0x1D;
inline constexpr LCTYPE LOCALE_STIME = 0x1E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x20;
inline constexpr LCTYPE LOCALE_S1159 = 0x28;
inline constexpr LCTYPE LOCALE_S2359 = 0x29;
// Monday to Sunday: seven consecutive codes from each.
inline constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
// January to December: twelve consecutive codes from each.
inline constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;
inline constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x59;
inline constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;

// The identifier of the named POSIX locale ("de_DE.UTF-8", "C").
LCID LocaleIdOf(const std::string& name);
// The name LocaleIdOf was given for locale; "C" for an unknown identifier.
std::string LocaleNameOf(LCID locale);

// The user's locale: the first of LC_ALL, LC_NUMERIC and LANG that is set
// and not empty, else "C". Reads the environment on every call.
LCID GetUserDefaultLCID();
// The calling thread's locale for the queries below; "C" until set. Only
// the program's own queries follow it, not the C library.
void SetThreadLocale(LCID locale);
LCID GetThreadLocale();

// One item of a locale as UTF-8 text, or nothing when the locale or the
// item cannot be read.
using TLocaleQuery = std::optional<std::string> (*)(LCID locale, LCTYPE item);
// Asks the current query (by default QueryPosixLocale).
std::optional<std::string> GetLocaleInfo(LCID locale, LCTYPE item);
// Replaces the query, returning the previous one; a null query restores the
// default. For tests of failed and unusual answers.
TLocaleQuery SetLocaleQuery(TLocaleQuery query);
// Answers from newlocale/nl_langinfo_l; items without a POSIX counterpart
// (date, time and list separators, currency codes) fail.
std::optional<std::string> QueryPosixLocale(LCID locale, LCTYPE item);
