/*
 * Checks how path texts with drives and backslashes become host paths, and how names are matched
 * when letter case does not count. The mapping tests run mapPath over tables of texts, looking at
 * the host path, the directory flag, or the code and location of the Failure thrown. The rest
 * cover the name helpers: wildcard matching, listing the case variants of a name, and picking one
 * directory entry for a typed name.
 */
#include "platform/host_paths/path_mapping.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace solvek {
namespace {

TEST(PathMapping, MapsEveryFormOfPathText) {
  struct Case {
    std::string text;
    std::string host;
    bool namesDirectory;
  };
  // Drive C: and a leading backslash both mean the start directory, while a leading "/" means the
  // host's own root. The flag follows from the text alone: it is true for a root, a trailing
  // separator, or a last part of "." or "..", so "ETODIR" is false.
  const Case cases[] = {
      {"C:\\DATA\\SITE1.KTD", "/start/DATA/SITE1.KTD", false},
      {"c:\\data\\site1.ktd", "/start/data/site1.ktd", false},
      {"C:/DATA/SITE1.KTD", "/start/DATA/SITE1.KTD", false},
      {"C:X.KTD", "/start/X.KTD", false},  // drive-relative: the current directory is the root
      {"C:", "/start", true},
      {"C:\\", "/start", true},
      {"\\X.KTD", "/start/X.KTD", false},
      {"X.KTD", "/start/X.KTD", false},
      {"ETODIR", "/start/ETODIR", false},
      {"", "/start", true},
      {"A/B\\C", "/start/A/B/C", false},
      {"C:\\DATA\\", "/start/DATA", true},
      {"C:\\\\DATA\\\\\\X", "/start/DATA/X", false},
      {"C:\\DATA\\.\\X", "/start/DATA/X", false},
      {"C:\\DATA\\..\\X", "/start/X", false},
      {"C:\\..\\..\\X", "/start/X", false},  // ".." above the root stays at the root
      {"..\\X", "/start/X", false},
      {"C:\\DATA\\..", "/start", true},
      {"C:\\DATA\\.", "/start/DATA", true},
      {"/home/u/x.ktd", "/home/u/x.ktd", false},
      {"/home/u\\x.ktd", "/home/u/x.ktd", false},
      {"/../etc", "/etc", false},
      {"/", "/", true},
      {"/tmp/d/", "/tmp/d", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const MappedPath mapped = mapPath(c.text, "/start", FailureLocation::DiskRead);
    EXPECT_EQ(mapped.hostPath(), c.host);
    EXPECT_EQ(mapped.namesDirectory, c.namesDirectory);
  }
}

TEST(PathMapping, StartDirectoryWithTrailingSlashJoinsCleanly) {
  // Exactly one slash may join the two parts; with "/" as the start the result is "/X", not "//X".
  EXPECT_EQ(mapPath("C:\\X", "/start/", FailureLocation::DiskRead).hostPath(), "/start/X");
  EXPECT_EQ(mapPath("\\X", "/", FailureLocation::DiskRead).hostPath(), "/X");
}

TEST(PathMapping, RefusesOtherDrivesAndNul) {
  struct Case {
    std::string text;
    FailureCode code;
  };
  // The explicit length of 6 keeps the NUL inside the string; built from the literal alone, the
  // text would end just before it.
  const Case cases[] = {
      {"D:\\DATA\\X", FailureCode::DeviceUnavailable},
      {"a:X", FailureCode::DeviceUnavailable},
      {"z:", FailureCode::DeviceUnavailable},
      {std::string("C:\\A\0B", 6), FailureCode::BadFileName},
      {std::string("/tmp/\0", 6), FailureCode::BadFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      mapPath(c.text, "/start", FailureLocation::DiskProbe);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code);
      // The location must be the one passed in, here DiskProbe.
      EXPECT_EQ(failure.location, FailureLocation::DiskProbe);
    }
  }
}

TEST(PathMapping, WildcardsIgnoreLetterCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "*" may stand for nothing but "?" needs one character, so "SITE?.KTD" misses "SITE.KTD". The
  // pattern must cover the whole name, and a star may have to stretch past an early match: in
  // "abcb" the second star of "*b*b" takes the "c".
  const Case cases[] = {
      {"*.KTD", "site1.ktd", true},
      {"*.KTD", "SITE1.KTD", true},
      {"*.KTD", ".KTD", true},
      {"*.KTD", "SITE1.KTDX", false},
      {"*.KTD", "SITE1KTD", false},
      {"S?TE*.k*", "SITE1.KTD", true},
      {"SITE?.KTD", "SITE.KTD", false},
      {"*", "", true},
      {"", "", true},
      {"", "X", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b", "aXbc", false},
      {"*b*b", "abcb", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(PathMapping, CaseSpellingsAreEveryTwinOfAShortName) {
  using Spellings = std::optional<std::vector<std::string>>;
  // The order is part of the check: the name as given comes first, then its variants.
  EXPECT_EQ(caseSpellings("aB", 64), (Spellings{{"aB", "AB", "ab", "Ab"}}));
  EXPECT_EQ(caseSpellings("1.-", 64), (Spellings{{"1.-"}}));
  // Latin-1 letters have their twins too, spelled as the host spells them; the
  // characters without one (\xf7, \xff, \xdf) stay.
  EXPECT_EQ(caseSpellings("\xe9\xf7\xff\xdf", 64),
            (Spellings{{"\u00e9\u00f7\u00ff\u00df", "\u00c9\u00f7\u00ff\u00df"}}));
  // Each letter doubles the count and other characters add nothing. Six letters make 64, just
  // within the limit, with or without the digit; the seven of SITE1.KTD make 128, so there is no
  // list at all.
  EXPECT_EQ(caseSpellings("ETODIR", 64)->size(), 64u);
  EXPECT_EQ(caseSpellings("ETODIR1", 64)->size(), 64u);
  EXPECT_EQ(caseSpellings("SITE1.KTD", 64), std::nullopt);
  const Spellings twins = caseSpellings("EtoDir", 64);
  // Stops the test here if there is no list, since the loop dereferences it.
  ASSERT_TRUE(twins);
  for (const std::string& spelling : *twins)
    EXPECT_TRUE(sameNameIgnoringCase("EtoDir", spelling)) << spelling;
}

TEST(PathMapping, PickNamePrefersExactThenSmallestCaseVariant) {
  const std::vector<std::string> entries = {"site1.ktd", "Site1.Ktd", "SITE1.KTD"};
  EXPECT_EQ(pickName("Site1.Ktd", entries), "Site1.Ktd");
  // No entry is spelled this way, so the smallest variant in byte order wins. Capitals sort before
  // small letters, which picks "SITE1.KTD" although it is last in the list.
  EXPECT_EQ(pickName("site1.KTD", entries), "SITE1.KTD");
  // With no variant among the entries, the name comes back as typed.
  EXPECT_EQ(pickName("New.KTD", entries), "New.KTD");
}

}  // namespace
}  // namespace solvek
