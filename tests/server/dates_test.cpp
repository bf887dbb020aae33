// The client's "%d/%d/%d" dates are parsed strictly.

#include <gtest/gtest.h>

#include "server/storage/Dates.h"

namespace orvane::server {
namespace {

// Only an unpadded year/month/day naming a real calendar day is accepted. Leading zeros, spaces, a
// sign, other separators and extra fields are rejected. 2016/2/29 passes but 2015/2/29 does not,
// and years before 1970 or with five digits fail.
TEST(DatesTest, ClientDatesParseStrictly) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"2014/3/5", true},   {"2014/12/31", true}, {"2016/2/29", true},  {"2015/2/29", false},
      {"2014/03/5", false}, {"2014/3/05", false}, {"2014-3-5", false},  {"2014/3/5 ", false},
      {" 2014/3/5", false}, {"2014/3", false},    {"2014/13/1", false}, {"2014/0/1", false},
      {"2014/4/31", false}, {"1969/12/31", false}, {"", false},         {"2014/3/5/1", false},
      {"+2014/3/5", false}, {"20140/3/5", false}, {"2014/3/5'", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseClientDate(c.text).has_value(), c.valid) << c.text;
  }
}

// Days count from 1970/1/1 as day 0, so 2000/3/1 is day 11017; formatting every 37th day below
// 40000 and parsing it back must give the same number.
TEST(DatesTest, DayNumbersRoundTrip) {
  EXPECT_EQ(*ParseClientDate("1970/1/1"), 0);
  EXPECT_EQ(*ParseClientDate("2000/3/1"), 11017);
  for (std::int64_t day = 0; day < 40000; day += 37) {
    EXPECT_EQ(*ParseClientDate(FormatClientDate(day)), day);
  }
  EXPECT_EQ(FormatDateTime(*ParseClientDate("2014/3/5") * kSecondsPerDay + 13 * 3600 + 45 * 60 + 10),
            "2014-03-05 13:45:10");
  // The remainder after whole days is the time of day: 13*3600 + 45*60 + 10 = 49510 seconds.
  EXPECT_EQ(*ParseDateTime("2014-03-05 13:45:10") % kSecondsPerDay, 13 * 3600 + 45 * 60 + 10);
  // Hour 24 is out of range.
  EXPECT_FALSE(ParseDateTime("2014-03-05 24:00:00"));
}

}  // namespace
}  // namespace orvane::server
