// The core library's texts: the shared TString handle, UTF-8 conversion and
// FString formatting.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/FString.h"
#include "platform/core/TString.h"
#include "platform/core/WideText.h"

using vexo::WString;

namespace {

// compare only promises a sign, so this folds any result to -1, 0 or 1 before it is matched
// against the tables. For example, Sign(-7) gives 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

// ---------------------------------------------------------------- TString

TEST(TString, CopiesShareTheCharactersUntilOneChanges) {
  // The plain copy shares one character buffer with the original. The same c_str pointer and a use
  // count of 2 show this.
  WString original(L"钻石");
  WString copy = original;
  EXPECT_EQ(original.useCount(), 2);
  EXPECT_EQ(copy.c_str(), original.c_str());

  // Changing the shared text makes copy take its own buffer. That is why original keeps its text
  // and its count drops back to 1.
  copy.insert(0, L"VIP");
  EXPECT_EQ(original.compare(L"钻石"), 0);  // the other handle keeps its text
  EXPECT_EQ(copy.compare(L"VIP钻石"), 0);
  EXPECT_EQ(original.useCount(), 1);

  {
    // A copy that lives only inside this block raises the count. Its destructor lowers the count
    // again when the block ends.
    WString third = original;
    EXPECT_EQ(original.useCount(), 2);
  }
  EXPECT_EQ(original.useCount(), 1);

  // Assigning new text to copy leaves the buffer that original uses untouched.
  copy = L"new";
  EXPECT_EQ(copy.compare(L"new"), 0);
  EXPECT_EQ(original.compare(L"钻石"), 0);
}

TEST(TString, EmptyAndNullTextsAreTheSame) {
  // All four ways of building an empty text must give a length of 0. They must also give a
  // non-null c_str that points straight at the terminator.
  const WString cases[] = {WString(), WString(L""), WString(static_cast<const wchar_t*>(nullptr)),
                           WString(std::wstring())};
  for (const auto& text : cases) {
    EXPECT_EQ(text.getLength(), 0u);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.compare(L""), 0);
    // A null pointer compares equal to the empty text.
    EXPECT_EQ(text.compare(nullptr), 0);
    EXPECT_NE(text.c_str(), nullptr);
    EXPECT_EQ(text.c_str()[0], L'\0');
  }
}

TEST(TString, CompareAndCompareNoCase) {
  // Each case keeps only the expected sign of each comparison. For example, L"a" vs L"B" is 1 by
  // code unit ('a' is 97, 'B' is 66) but -1 once both are folded ('a' < 'b').
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int compare;        // sign of compare
    int compareNoCase;  // sign of compareNoCase
  } cases[] = {
      {L"0", L"0", 0, 0},
      {L"0", L"00", -1, -1},
      {L"1", L"0", 1, 1},
      {L"", L"0", -1, -1},
      {L"abc", L"ABC", 1, 0},
      {L"ABC", L"abd", -1, -1},
      {L"Marendi-MITV", L"marendi-mitv", -1, 0},
      {L"a", L"B", 1, -1},
      {L"钻石", L"钻石", 0, 0},
      {L"钻石", L"钻", 1, 1},
      {L"[", L"{", -1, -1},  // no case folding beyond ASCII letters: '[' < '{'
      {L"Z", L"[", -1, 1},   // 'z' > '[' once folded
  };
  // compare is checked against both a raw pointer and a WString. compareNoCase is checked against
  // a raw pointer only.
  for (const auto& c : cases) {
    // The texts are converted to UTF-8 so that a failing case names both texts readably.
    SCOPED_TRACE(vexo::ToUtf8(c.a) + " vs " + vexo::ToUtf8(c.b));
    EXPECT_EQ(Sign(WString(c.a).compare(c.b)), c.compare);
    EXPECT_EQ(Sign(WString(c.a).compare(WString(c.b))), c.compare);
    EXPECT_EQ(Sign(WString(c.a).compareNoCase(c.b)), c.compareNoCase);
  }
}

TEST(TString, InsertAndConcatenate) {
  // Positions count wchar_t units. L"VIP月卡" has length 5, so inserting at 5 appends. Position 4 in
  // L"2014/3/5" lands just after "2014".
  struct Case {
    const wchar_t* text;
    std::size_t position;
    const wchar_t* inserted;
    const wchar_t* expected;
  } cases[] = {
      {L"月卡", 0, L"VIP", L"VIP月卡"},
      {L"VIP月卡", 5, L"半价", L"VIP月卡半价"},
      {L"2014/3/5", 4, L"-", L"2014-/3/5"},
      {L"ab", 100, L"c", L"abc"},  // past the end: appended
      {L"", 0, L"x", L"x"},
      {L"ab", 1, L"", L"ab"},
      {L"ab", 1, nullptr, L"ab"},
  };
  for (const auto& c : cases) {
    WString text(c.text);
    // insert's result is compared directly, so the call can be chained. Empty and null insertions
    // leave the text as it was.
    EXPECT_EQ(text.insert(c.position, c.inserted).compare(c.expected), 0)
        << vexo::ToUtf8(c.expected);
    // The length must equal wcslen of the expected text, so length is measured in wchar_t units.
    EXPECT_EQ(text.getLength(), std::wcslen(c.expected));
  }

  const WString host(L"127.0.0.1");
  // operator+ builds a new text; host keeps its own, as the next check shows. A null right-hand
  // side adds nothing.
  const WString joined = host + L":8001";
  EXPECT_EQ(joined.compare(L"127.0.0.1:8001"), 0);
  EXPECT_EQ(host.compare(L"127.0.0.1"), 0);
  EXPECT_EQ((host + nullptr).compare(L"127.0.0.1"), 0);
  EXPECT_EQ((WString() + L"").getLength(), 0u);
  // The narrow literal must reach WStringFromUtf8 as UTF-8 bytes for this to match.
  EXPECT_EQ(vexo::WStringFromUtf8("查询中").compare(L"查询中"), 0);
}

// ---------------------------------------------------------------- UTF-8

TEST(WideText, RoundTrips) {
  // The embedded-nul case passes an explicit length of 10, so neither conversion may stop at the
  // nul. The two cases above 0xFFFF need a wchar_t wide enough to hold those values.
  const std::wstring cases[] = {
      L"",
      L"0",
      L"2014-03-05 13:45:10",
      L"钻石",
      L"VIP月卡半价",
      L"查询错误：服务器忙",
      std::wstring(L"nul\0inside", 10),
      L"\u00e9\u00df",                                 // two-byte sequences
      L"\uffff\u0800\u07ff\u0080\u007f",               // every sequence length's edges
      std::wstring(1, static_cast<wchar_t>(0x1F600)),  // beyond the basic plane
      std::wstring(1, static_cast<wchar_t>(0x10FFFF)),
  };
  for (const auto& text : cases) {
    const std::string utf8 = vexo::ToUtf8(text);
    EXPECT_EQ(vexo::FromUtf8(utf8), text) << utf8;
  }
  // These fixed byte strings pin the exact encoding, not just a successful round trip.
  EXPECT_EQ(vexo::ToUtf8(L"钻石"), "\xe9\x92\xbb\xe7\x9f\xb3");
  EXPECT_EQ(vexo::ToUtf8(std::wstring(1, static_cast<wchar_t>(0x1F600))), "\xf0\x9f\x98\x80");
}

TEST(WideText, InvalidUtf8BecomesReplacementAndKeepsWhatFollows) {
  // Decoding emits one replacement per rejected byte. For example, an encoded surrogate gives
  // three. A prefix that is cut short gives a single replacement, and decoding resumes at the byte
  // that broke it, so "\xe9\x92" followed by a good sequence yields r + L"石".
  const std::wstring r(1, L'\ufffd');
  struct Case {
    const char* name;
    std::string utf8;
    std::wstring expected;
  } cases[] = {
      {"lone continuation byte", "a\x80z", L"a" + r + L"z"},
      {"invalid lead byte", "a\xffz", L"a" + r + L"z"},
      {"overlong slash", "\xc0\xaf", r + r},
      {"encoded surrogate", "\xed\xa0\x80", r + r + r},
      {"above U+10FFFF", "\xf4\x90\x80\x80", r + r + r + r},
      {"truncated at the end", "ok\xe9\x92", L"ok" + r},
      {"lead byte then ASCII", "\xe9z", r + L"z"},
      {"lead byte then two ASCII", "\xf0yz", r + L"yz"},
      {"cut sequence before a good one", "\xe9\x92\xe7\x9f\xb3", r + L"石"},
      {"cut sequence then ASCII", "\xe9\x92z", r + L"z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vexo::FromUtf8(c.utf8), c.expected) << c.name;
  }
}

TEST(WideText, InvalidWideTextBecomesReplacement) {
  // r is the UTF-8 encoding of U+FFFD. Lone surrogates and values above 0x10FFFF each become one
  // r, and the surrounding text is kept.
  const std::string r = "\xef\xbf\xbd";
  struct Case {
    std::wstring wide;
    std::string expected;
  } cases[] = {
      {std::wstring(1, static_cast<wchar_t>(0xD800)), r},
      {L"a" + std::wstring(1, static_cast<wchar_t>(0xDFFF)) + L"b", "a" + r + "b"},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), r},
  };
  for (const auto& c : cases) EXPECT_EQ(vexo::ToUtf8(c.wide), c.expected);
}

// ---------------------------------------------------------------- FString

TEST(FString, Format) {
  struct Case {
    // Each FString is formatted while the table is being built. Only the stored buffers are
    // compared afterwards.
    Karvel::FString formatted;
    const wchar_t* expected;
  } cases[] = {
      {Karvel::FString().Format(L"%d", 0), L"0"},
      {Karvel::FString().Format(L"%d", -5), L"-5"},
      {Karvel::FString().Format(L"%d", INT_MAX), L"2147483647"},
      {Karvel::FString().Format(L"%d", INT_MIN), L"-2147483648"},
      {Karvel::FString().Format(L"%d/%d/%d", 2014, 3, 5), L"2014/3/5"},
      {Karvel::FString().Format(L"%ls连接失败：%d", L"127.0.0.1", 111), L"127.0.0.1连接失败：111"},
      {Karvel::FString().Format(L"100%%"), L"100%"},
      {Karvel::FString().Format(L""), L""},
      {Karvel::FString(L"old text").Format(L"%d", 7), L"7"},  // replaces, not appends
  };
  // GetBuffer yields a wide C string, so EXPECT_STREQ compares by content rather than by pointer.
  for (const auto& c : cases) EXPECT_STREQ(c.formatted.GetBuffer(), c.expected);

  // Longer than the first buffer: grows until it fits.
  const std::wstring channel(5000, L'频');
  Karvel::FString longText;
  longText.Format(L"[%ls]%d", channel.c_str(), 42);
  // str() returns the whole text, so the check covers all 5000 characters and the trailing number.
  EXPECT_EQ(longText.str(), L"[" + channel + L"]42");
}

TEST(FString, AppendAndEmpty) {
  // Appending nullptr adds nothing. The surrounding appends show that each += lands at the end.
  Karvel::FString text(L"Pel");
  text += L"2";
  text += nullptr;
  text += L"渠道";
  EXPECT_STREQ(text.GetBuffer(), L"Pel2渠道");
  EXPECT_STREQ(Karvel::FString(static_cast<const wchar_t*>(nullptr)).GetBuffer(), L"");
  EXPECT_STREQ(Karvel::GEmptyString.GetBuffer(), L"");
  // Equality compares content, whether the FString was built from a pointer or from a
  // std::wstring.
  EXPECT_TRUE(Karvel::FString(L"a") == Karvel::FString(std::wstring(L"a")));
}
