/*
 * Checks how a collection password is turned into its stored text, how typed text is compared with
 * that form, and how a user gets at most three tries to open a collection. The first two are run
 * against tables of fixed texts. The tries go through a scripted prompt, which plays back answers
 * and retry choices and records dialogs, wrong-password messages and pauses, so no window or
 * waiting is needed.
 */
#include "document/PasswordText.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace vr;
using namespace vrtest;

TEST(PasswordText, StoredFormIsBase64OfWindows1252Bytes)
{
    // Expected texts worked out by hand from the bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a", "YQ=="},            // one character: four, ending in "=="
        {"A", "QQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"Secret1", "U2VjcmV0MQ=="},
        {"\xc3\xa9", "6Q=="},        // "é" is the byte E9
        {"\xe2\x82\xac", "gA=="},    // the euro sign is the byte 80
        {"\xd0\x96", "Pw=="},        // no byte for it: "?", as Windows writes it
    };
    // The accented letter is two UTF-8 bytes in the source but one byte, E9, when encoded: bits
    // 111010 and 01, padded to 010000, are 58 and 16, hence "6Q" and two "=".
    for (const auto& [password, text] : cases)
        EXPECT_EQ(EncodePasswordText(U8(password)), wxString::FromAscii(text)) << password;
}

TEST(PasswordText, MatchesOnlyTheSamePassword)
{
    // The row with a line break after "YQ==" rules out a lenient decoder, which would skip the
    // break and accept "a".
    const struct
    {
        const char* stored;
        const char* typed;
        bool match;
    } cases[] = {
        {"YQ==", "a", true},
        {"YQ==", "A", false},   // case counts
        {"YQ==", "a ", false},
        {"YQ==", "", false},    // an empty password never matches
        {"", "", false},
        {"", "a", false},
        {"=", "", false},
        {"U2VjcmV0MQ==", "Secret1", true},
        {"U2VjcmV0MQ==", "secret1", false},
        {"U2VjcmV0MQ==", "Secret", false},
        {"6Q==", "\xc3\xa9", true},
        {"6Q==", "\xc3\x89", false},   // "É"
        {"6Q==", "e", false},
        {"YQ==\n", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordMatchesText(U8(c.typed), wxString::FromAscii(c.stored)), c.match)
            << c.stored << " / " << c.typed;
}

namespace {

// Answers the password questions from a script: a password, or nothing for Cancel.
class ScriptedPrompt : public IPasswordPrompt
{
public:
    ScriptedPrompt(std::deque<std::optional<const char*>> answers, std::deque<bool> retries)
        : m_answers(std::move(answers)), m_retries(std::move(retries))
    {
    }
    // The entry is recorded before the answer is taken, so a cancelled dialog counts too. A script
    // that has run out acts as Cancel, which ends a check that asks too often.
    bool AskPassword(wxString& password) override
    {
        shownEntries.push_back(password);
        if (m_answers.empty())
            return false;
        const std::optional<const char*> answer = m_answers.front();
        m_answers.pop_front();
        if (!answer)
            return false;
        password = U8(*answer);
        return true;
    }
    // Without a script the answer is Retry, so the limit on tries has to come from the check
    // itself.
    bool AskRetry() override
    {
        ++wrongMessages;
        if (m_retries.empty())
            return true;
        const bool retry = m_retries.front();
        m_retries.pop_front();
        return retry;
    }
    void Pause(int ms) override { pauses.push_back(ms); }

    std::vector<wxString> shownEntries;   // what the field held when the dialog opened
    int wrongMessages = 0;
    std::vector<int> pauses;

private:
    std::deque<std::optional<const char*>> m_answers;
    std::deque<bool> m_retries;
};

} // namespace

TEST(PasswordCheck, ThreeTriesThroughThePrompt)
{
    const wxString stored = wxS("U2VjcmV0MQ==");   // "Secret1"
    // "Three wrong" holds the right password as a fourth answer: a check that asked once more
    // would open.
    const struct
    {
        const char* name;
        std::deque<std::optional<const char*>> answers;
        std::deque<bool> retries;
        bool opens;
        int dialogs;
        int wrongMessages;
    } cases[] = {
        {"right first", {"Secret1"}, {}, true, 1, 0},
        {"right second", {"secret1", "Secret1"}, {}, true, 2, 1},
        {"right third", {"x", "", "Secret1"}, {}, true, 3, 2},
        {"three wrong, Retry each time", {"x", "y", "z", "Secret1"}, {true, true, true}, false, 3, 3},
        {"dialog cancelled", {std::nullopt}, {}, false, 1, 0},
        {"Cancel after a wrong one", {"x", "Secret1"}, {false}, false, 1, 1},
        {"cancelled on the second dialog", {"x", std::nullopt}, {}, false, 2, 1},
        {"empty password", {"", "", ""}, {}, false, 3, 3},
    };
    for (const auto& c : cases) {
        ScriptedPrompt prompt(c.answers, c.retries);
        EXPECT_EQ(CheckCollectionPassword(stored, prompt), c.opens) << c.name;
        EXPECT_EQ(static_cast<int>(prompt.shownEntries.size()), c.dialogs) << c.name;
        EXPECT_EQ(prompt.wrongMessages, c.wrongMessages) << c.name;
        // One pause for each wrong message: "right third" fails on "x" and on the empty entry, so
        // two equal pauses are expected.
        EXPECT_EQ(prompt.pauses, std::vector<int>(c.wrongMessages, kWrongPasswordPauseMs)) << c.name;
    }
}

TEST(PasswordCheck, NoPasswordAsksNothingAndTheFieldKeepsTheLastEntry)
{
    ScriptedPrompt none({"anything"}, {});
    EXPECT_TRUE(CheckCollectionPassword(wxString(), none));
    EXPECT_TRUE(none.shownEntries.empty());

    ScriptedPrompt twice({"wrong", "a"}, {});
    EXPECT_TRUE(CheckCollectionPassword(wxS("YQ=="), twice));
    // The second dialog opens with "wrong" in its field, so the check must hand the same string to
    // the next try.
    EXPECT_EQ(twice.shownEntries, (std::vector<wxString>{wxString(), wxS("wrong")}));
}
