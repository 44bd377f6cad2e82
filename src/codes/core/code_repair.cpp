/*
 * Repairs codes whose letters came out in the wrong case or on the wrong keyboard layout.
 * InvertCase returns a changed copy, while RusToLatin rewrites its argument in two passes: one
 * looks for a character that proves Russian typing, the other replaces through a hash. That hash
 * is filled on first use from two parallel arrays, so a key's two characters must keep the same
 * index in both.
 */
#include "codes/core/code_repair.h"

#include <QHash>

namespace {

// Keys of the Russian layout and, position by position, the same keys on the US layout:
// 33 lower-case letters, 33 upper-case letters, 4 punctuation marks.
constexpr char16_t kRussian[] = u"йцукенгшщзхъфывапролджэячсмитьбюё"
                                u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ"
                                u".,\u201D?";
constexpr char16_t kLatin[] = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`"
                              u"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~"
                              u"/?\"&";
constexpr int kPairs = 70;
// The letters and "”" tell a text typed on the Russian layout; ".", "," and "?" do not.
constexpr int kLetters = 66;
constexpr char16_t kRightQuote = u'\u201D';

// The extra element is the terminating zero. A character added to one array alone stops the build
// here.
static_assert(sizeof kRussian / sizeof kRussian[0] == kPairs + 1);
static_assert(sizeof kLatin / sizeof kLatin[0] == kPairs + 1);
static_assert(kRussian[68] == kRightQuote);

const QHash<char16_t, char16_t> &Keyboard()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> t;
        for (int i = 0; i < kPairs; ++i)
            t.insert(kRussian[i], kLatin[i]);
        return t;
    }();
    return table;
}

bool IsTrigger(char16_t c)
{
    if (c == kRightQuote)
        return true;
    // Stops before the punctuation at indexes 66 to 69, which also occurs in Latin text.
    for (int i = 0; i < kLetters; ++i)
        if (kRussian[i] == c)
            return true;
    return false;
}

} // namespace

QString InvertCase(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
        else if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return result;
}

bool RusToLatin(QString &text)
{
    bool typedRussian = false;
    // Reading through as_const keeps a shared string from being copied when nothing is to change.
    for (const QChar c : std::as_const(text))
        if (IsTrigger(c.unicode())) {
            typedRussian = true;
            break;
        }
    if (!typedRussian)
        return false;
    const QHash<char16_t, char16_t> &keyboard = Keyboard();
    // Each character is replaced once: "ю" becomes "." and does not go on to "/".
    for (QChar &c : text) {
        const auto partner = keyboard.constFind(c.unicode());
        if (partner != keyboard.cend())
            c = QChar(*partner);
    }
    return true;
}
