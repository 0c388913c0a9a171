/*
 * Keeps a registry of locale names in which an identifier is the index of its name, with "C"
 * preloaded as entry 0. Locale handles are opened lazily under one mutex and never closed.
 * GetLocaleInfo answers through a replaceable function pointer whose default maps each item code
 * to an nl_langinfo item for the locale's handle. The thread's locale is a separate thread-local
 * identifier.
 */
#include "numbers/locale_info.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

constexpr char kPosixLocaleName[] = "C";
constexpr LCID kPosixLocaleId = 0;

// A locale asked for; its handle is opened on the first query.
struct KnownLocale {
  std::string name;
  locale_t handle = nullptr;
  // Tells a failed newlocale (null handle) apart from one not yet tried, so a name the system
  // lacks is tried only once.
  bool opened = false;
};

std::mutex knownLocalesMutex;
// Never destroyed: the opened locales stay for the whole process.
std::vector<KnownLocale>& KnownLocales() {
  // The first entry is the "C" locale, so its index matches kPosixLocaleId.
  static auto* locales = new std::vector<KnownLocale>{{kPosixLocaleName}};
  return *locales;
}

thread_local LCID threadLocale = kPosixLocaleId;
TLocaleQuery currentQuery = QueryPosixLocale;

locale_t HandleOf(LCID locale) {
  std::lock_guard lock(knownLocalesMutex);
  auto& locales = KnownLocales();
  // An identifier never handed out yields no handle, and so every query for it fails.
  if (locale >= locales.size()) return nullptr;
  KnownLocale& known = locales[locale];
  if (!known.opened) {
    known.handle = newlocale(LC_ALL_MASK, known.name.c_str(), nullptr);
    known.opened = true;
  }
  return known.handle;
}

// The nl_langinfo item that answers a locale item; 0 when none does.
nl_item LanginfoItemOf(LCTYPE item) {
  // Item codes start at Monday but POSIX DAY_1 is Sunday, so Sunday comes last: LOCALE_SDAYNAME1 +
  // 6 (0x30) maps to DAY_1.
  static constexpr nl_item kDays[] = {DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_1};
  static constexpr nl_item kShortDays[] = {ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7, ABDAY_1};
  constexpr LCTYPE kDaysInWeek = 7;
  constexpr LCTYPE kMonthsInYear = 12;
  if (item >= LOCALE_SDAYNAME1 && item < LOCALE_SDAYNAME1 + kDaysInWeek) return kDays[item - LOCALE_SDAYNAME1];
  if (item >= LOCALE_SABBREVDAYNAME1 && item < LOCALE_SABBREVDAYNAME1 + kDaysInWeek) {
    return kShortDays[item - LOCALE_SABBREVDAYNAME1];
  }
  if (item >= LOCALE_SMONTHNAME1 && item < LOCALE_SMONTHNAME1 + kMonthsInYear) {
    // Relies on MON_1 to MON_12 being consecutive item values, as the offset is added directly.
    return static_cast<nl_item>(MON_1 + (item - LOCALE_SMONTHNAME1));
  }
  if (item >= LOCALE_SABBREVMONTHNAME1 && item < LOCALE_SABBREVMONTHNAME1 + kMonthsInYear) {
    return static_cast<nl_item>(ABMON_1 + (item - LOCALE_SABBREVMONTHNAME1));
  }
  switch (item) {
    case LOCALE_SDECIMAL: return RADIXCHAR;
    case LOCALE_STHOUSAND: return THOUSEP;
    case LOCALE_SCURRENCY: return CRNCYSTR;
    case LOCALE_SSHORTDATE: return D_FMT;
    case LOCALE_SLONGDATE: return D_T_FMT;
    case LOCALE_S1159: return AM_STR;
    case LOCALE_S2359: return PM_STR;
    case LOCALE_STIMEFORMAT: return T_FMT;
    // 0 stands for no counterpart, for example LOCALE_SDATE or LOCALE_SLIST.
    default: return 0;
  }
}

// The language part of a locale name: "de" of "de_DE.UTF-8".
std::string LanguageOf(const std::string& name) { return name.substr(0, name.find_first_of("_.@")); }

}  // namespace

LCID LocaleIdOf(const std::string& name) {
  std::lock_guard lock(knownLocalesMutex);
  auto& locales = KnownLocales();
  // A repeated name returns the identifier it got first.
  for (LCID id = 0; id < locales.size(); ++id) {
    if (locales[id].name == name) return id;
  }
  // Any name is accepted here; one the system cannot open fails only at its first query.
  locales.push_back({name});
  return static_cast<LCID>(locales.size() - 1);
}

std::string LocaleNameOf(LCID locale) {
  std::lock_guard lock(knownLocalesMutex);
  const auto& locales = KnownLocales();
  return locale < locales.size() ? locales[locale].name : kPosixLocaleName;
}

LCID GetUserDefaultLCID() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty is skipped, as if unset.
    if (value != nullptr && *value != '\0') return LocaleIdOf(value);
  }
  return LocaleIdOf(kPosixLocaleName);
}

void SetThreadLocale(LCID locale) { threadLocale = locale; }
LCID GetThreadLocale() { return threadLocale; }

std::optional<std::string> GetLocaleInfo(LCID locale, LCTYPE item) { return currentQuery(locale, item); }

TLocaleQuery SetLocaleQuery(TLocaleQuery query) {
  const TLocaleQuery previous = currentQuery;
  currentQuery = query != nullptr ? query : QueryPosixLocale;
  return previous;
}

std::optional<std::string> QueryPosixLocale(LCID locale, LCTYPE item) {
  const locale_t handle = HandleOf(locale);
  if (handle == nullptr) return std::nullopt;
  // Taken from the name, not the locale data, but only once the handle has opened.
  if (item == LOCALE_SISO639LANGNAME) return LanguageOf(LocaleNameOf(locale));
  const nl_item langinfoItem = LanginfoItemOf(item);
  if (langinfoItem == 0) return std::nullopt;
  std::string answer = nl_langinfo_l(langinfoItem, handle);
  // The currency symbol comes after a mark of its position.
  if (item == LOCALE_SCURRENCY && !answer.empty()) answer.erase(0, 1);
  return answer;
}
