// --tonight: the JSON's exact form, the plain table, the refused options, and
// the panel STASERA of key I.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace {

// The JSON's form, key by key, with T a local time or null.
std::string json_form() {
  // The outer brackets keep the choice between a time and null to this one value when the pieces
  // are joined. The offset is part of the time, as in 2027-06-21T20:49+02:00.
  const std::string t = R"(("\d{4}-\d\d-\d\dT\d\d:\d\d[+-]\d\d:\d\d"|null))";
  const std::string number = R"(-?\d+(\.\d+)?)";
  const std::string flag = "(true|false)";
  // The fields the Moon and the planets share, in their fixed order. The times and the transit
  // altitude may be null, the magnitude may not.
  const std::string common = "\"rise\": " + t + ", \"transit\": " + t + ", \"set\": " + t +
                             ", \"transit_altitude\": (" + number + "|null), \"always_up\": " + flag +
                             ", \"never_up\": " + flag +
                             ", \"constellation\": \"[A-Z][A-Za-z]{2}\", \"magnitude\": " + number;
  // The fraction has exactly two decimals and cannot pass one: 0.97 and 1.00 fit, 1.05 does not.
  std::string bodies =
      "\\{\"id\": \"moon\", \"name\": \"Luna\", " + common + ", \"illuminated_fraction\": (0\\.\\d\\d|1\\.00)\\}";
  const char* planets[][2] = {
      {"mercury", "Mercurio"}, {"venus", "Venere"}, {"mars", "Marte"}, {"jupiter", "Giove"}, {"saturn", "Saturno"}};
  // The Moon stands first in the array, so each planet brings its own leading comma.
  for (const auto& p : planets)
    bodies += ", \\{\"id\": \"" + std::string(p[0]) + "\", \"name\": \"" + p[1] + "\", " + common + "\\}";
  std::string sun = "\\{";
  // The keys follow the night from sunset to sunrise, which is why set comes first and rise last.
  const char* sun_keys[] = {"set",           "civil_dusk", "nautical_dusk", "astronomical_dusk", "astronomical_dawn",
                            "nautical_dawn", "civil_dawn", "rise"};
  for (const char* k : sun_keys) sun += "\"" + std::string(k) + "\": " + t + ", ";
  sun += "\"always_up\": " + flag + ", \"never_up\": " + flag + "\\}";
  // The line break at the end belongs to the form, and regex_match must cover the whole output, so
  // any extra text before or after the object fails.
  return "\\{\"date\": \"\\d{4}-\\d\\d-\\d\\d\", \"latitude\": " + number + ", \"longitude\": " + number +
         ", \"utc_offset_minutes\": -?\\d+, \"sun\": " + sun + ", \"bodies\": \\[" + bodies + "\\]\\}\n";
}

// Runs --tonight with args after it, in a folder of its own.
HeadlessRun tonight(const std::vector<std::string>& args) {
  ScratchDir dir;
  dir.add_data_files();
  // nomi.dat is needed for the list of best placed objects; without it the plain table ends with
  // status 1.
  dir.add_data_files({"nomi.dat", "cities.dat"});
  std::vector<std::string> all = {"--tonight"};
  all.insert(all.end(), args.begin(), args.end());
  return run_headless_command(dir, all);
}

struct JsonCase {
  const char* name;
  std::vector<std::string> args;
  // Each piece is looked for on its own anywhere in the output, so it must carry enough text to
  // fix its place. A body's piece starts at its id, and the Sun's last piece ends in the closing
  // brace, which no body has after never_up.
  std::vector<std::string> parts;  // pieces the object holds
};

// The form proves the layout and the parts prove the values. The Tromsø case also passes --stasera
// beside --tonight, writes the date with an equals sign, and gets its offset of 120 minutes from
// the city, with no --zone given.
TEST(Tonight, JsonInItsExactForm) {
  const JsonCase cases[] = {
      {"Rome at midsummer",
       {"--date", "2027-06-21", "--place", "41.89,12.48", "--zone", "2", "--json"},
       {"{\"date\": \"2027-06-21\", \"latitude\": 41.89, \"longitude\": 12.48, \"utc_offset_minutes\": 120, ",
        "\"sun\": {\"set\": \"2027-06-21T20:49+02:00\", \"civil_dusk\": \"2027-06-21T21:23+02:00\"",
        "\"rise\": \"2027-06-22T05:35+02:00\", \"always_up\": false, \"never_up\": false}",
        "{\"id\": \"moon\", \"name\": \"Luna\", \"rise\": \"2027-06-21T22:46+02:00\", "
        "\"transit\": \"2027-06-22T03:35+02:00\", \"set\": \"2027-06-22T08:30+02:00\""}},
      {"the midnight Sun, by city",
       {"--stasera", "--date=2027-06-21", "--city", "Tromsø", "--json"},
       {"\"utc_offset_minutes\": 120", "\"sun\": {\"set\": null", "\"always_up\": true, \"never_up\": false}",
        "{\"id\": \"venus\", \"name\": \"Venere\", \"rise\": null"}},
      {"the polar night, west of Greenwich",
       {"--date", "2027-12-21", "--place", "71.29N,156.79W", "--zone", "-9", "--json"},
       {"\"longitude\": -156.79, \"utc_offset_minutes\": -540", "\"always_up\": false, \"never_up\": true}"}},
      {"a night the Moon does not rise",
       {"--date", "2027-01-17", "--place", "41.89,12.48", "--zone", "1", "--json"},
       {"{\"id\": \"moon\", \"name\": \"Luna\", \"rise\": null, \"transit\": \"2027-01-17T19:33+01:00\""}},
  };
  const std::regex form(json_form());
  for (const JsonCase& c : cases) {
    const HeadlessRun run = tonight(c.args);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_TRUE(std::regex_match(run.out, form)) << c.name << ": not in the form:\n" << run.out;
    for (const std::string& part : c.parts)
      EXPECT_NE(run.out.find(part), std::string::npos) << c.name << ": wanted " << part << "\ngot " << run.out;
  }
}

TEST(Tonight, PlainTableFitsEightyColumns) {
  const HeadlessRun run = tonight({"--date", "2027-06-21", "--place", "41.89,12.48", "--zone", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The Moon's row holds rise, transit and transit altitude, and its two times are those the JSON
  // gives for the same night, 22:46 and 03:35.
  const char* parts[] = {"Tramonto del Sole 20:49",      "Levata del Sole 05:35",
                         "Luna      22:46  03:35  27.3", "illuminata 9",
                         "Ben visibili alle 23:01:",     "Vega"};
  for (const char* part : parts) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  std::istringstream lines(run.out);
  // size() counts bytes, so an accented letter in UTF-8 counts as two and the check is, if
  // anything, stricter than eighty columns.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The list of best placed objects: the named stars and Messier objects high
// at the end of the astronomical dusk, each with its magnitude from nomi.dat,
// brightest first; Arcturus is the brightest star up that evening.
TEST(Tonight, BestPlacedBrightestFirstWithMagnitudes) {
  const HeadlessRun run = tonight({"--date", "2027-06-21", "--place", "41.89,12.48", "--zone", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Picks the list's rows out of the whole table: two blanks, a name, a constellation of three
  // letters, then magnitude and altitude with one decimal. Other lines are passed over.
  const std::regex entry(R"(^  (\S+) +[A-Z][A-Za-z]{2}  mag\. +(-?\d+\.\d)  alt\. +(\d+\.\d)  .*$)");
  std::istringstream lines(run.out);
  std::vector<std::string> names;
  // Lower than the magnitude of any star, so the first row passes whatever it is.
  double last_magnitude = -30.0;
  bool messier = false;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, entry)) continue;
    names.push_back(m[1]);
    const double magnitude = std::stod(m[2]), altitude = std::stod(m[3]);
    // A smaller magnitude is a brighter object, so the numbers may rise or stay equal down the
    // list but not fall: -0.1 may be followed by 0.0, not the other way round.
    EXPECT_GE(magnitude, last_magnitude) << "not brightest first at " << line;
    EXPECT_GE(altitude, 25.0) << line;
    last_magnitude = magnitude;
    messier = messier || m[1].str()[0] == 'M';
  }
  // With no row matched the checks in the loop would have tested nothing, and names[0] below would
  // read past the end.
  ASSERT_FALSE(names.empty()) << run.out;
  EXPECT_EQ(names[0], "Arturo") << run.out;
  EXPECT_NE(run.out.find("  Arturo             Boo  mag. -0.1  alt. 59.8"), std::string::npos) << run.out;
  EXPECT_TRUE(messier) << "no Messier object in the list:\n" << run.out;
}

// Without a data file the list is made from, the table says which one is
// missing in the list's place, standard error names it in one line and the
// status is 1; the JSON needs neither.
TEST(Tonight, SaysWhichDataFileTheListLacks) {
  // Each case leaves out one file and keeps the others, so the message can only be about that one.
  const struct {
    const char* missing;
    std::vector<std::string> present;
  } cases[] = {{"nomi.dat", {"stell.dat", "ori.dat", "nom.dat"}}, {"stell.dat", {"nomi.dat", "ori.dat", "nom.dat"}}};
  // It has --tonight in it because these runs go straight to run_headless_command; the helper
  // above would add the missing file again.
  const std::vector<std::string> night = {"--tonight", "--date", "2027-06-21", "--place", "41.89,12.48", "--zone", "2"};
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.add_data_files(c.present);
    const HeadlessRun run = run_headless_command(dir, night);
    // Status 1 does not mean an empty output: the table is still printed, with sunset in it.
    EXPECT_EQ(run.status, 1) << c.missing << ": " << run.err;
    EXPECT_NE(run.out.find("Tramonto del Sole 20:49"), std::string::npos) << c.missing << ": " << run.out;
    EXPECT_NE(run.out.find(std::string("Ben visibili: elenco non disponibile, manca il file ") + c.missing),
              std::string::npos)
        << c.missing << ": " << run.out;
    // One line break means one line, so the missing file must not be reported twice.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.missing << ": " << run.err;
    EXPECT_NE(run.err.find(c.missing), std::string::npos) << c.missing << ": " << run.err;
    std::vector<std::string> json = night;
    json.push_back("--json");
    // The same folder, still without the file, must give status 0 once --json is asked for.
    const HeadlessRun plain = run_headless_command(dir, json);
    EXPECT_EQ(plain.status, 0) << c.missing << ": " << plain.err;
  }
}

// The cases cover options --tonight does not have, a day that does not exist, a zone and a
// latitude out of range, a zone given on top of a city, and a stray word.
TEST(Tonight, RefusesWhatItDoesNotTake) {
  const std::vector<std::string> cases[] = {
      {"--time", "22:00"}, {"--date", "2027-02-30"},          {"--zone", "13"},
      {"--place", "91,0"}, {"--city", "Roma", "--zone", "1"}, {"--view", "180,20"},
      {"extra"},
  };
  for (const auto& args : cases) {
    const HeadlessRun run = tonight(args);
    // 2 stands for a refused command line, apart from the 1 of a missing data file.
    EXPECT_EQ(run.status, 2) << args[0];
    // Nothing may reach standard output before the refusal, so a reader of the JSON never gets
    // half an object.
    EXPECT_TRUE(run.out.empty()) << args[0];
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args[0] << ": " << run.err;
  }
}

// I opens the panel over the sky; any key closes it and the sky comes back as
// after the help panel (which, like every panel, leaves the status line off).
TEST(Tonight, PanelOnKeyIAndBack) {
  ScratchDir dir;
  dir.add_data_files();
  // The reference picture is taken once the help panel is closed, because the status line is off
  // from then on; a picture from before it would differ from after.png for that reason alone.
  const std::string script = "date 2027 6 21\n" + title_card_dismissed + "tap Esc\nwait 300\ntap Esc\nwait 300\n" +
                             "snap help_closed.png\ntap I\nwait 300\nsnap panel.png\ntap Esc\nwait 300\n" +
                             "snap after.png\ntap Q\nwait 100\n";
  const HeadlessRun run = run_headless(dir, script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(dir.read("help_closed.png") != dir.read("panel.png")) << "the panel was not shown";
  EXPECT_TRUE(dir.read("help_closed.png") == dir.read("after.png")) << "the sky did not come back";
}

}  // namespace
