/*
 * Turns a host name into its ASCII form label by label. DomainToPunycode cuts the host at the
 * dots, has Encode write each label into one reused buffer, and adds the prefix unless the label
 * was plain ASCII or overflowed. Encode copies the ASCII characters first, then adds the others in
 * rising code order, each as a run of Digit characters whose thresholds depend on the bias that
 * Adapt works out after each one.
 */
#include "core/punycode.h"

#include <QStringView>

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint32_t kBase = 36;
constexpr std::uint32_t kTMin = 1;
constexpr std::uint32_t kTMax = 26;
constexpr std::uint32_t kSkew = 38;
constexpr std::uint32_t kDamp = 700;
constexpr std::uint32_t kInitialBias = 72;
constexpr std::uint32_t kInitialN = 128;
constexpr char16_t kDelimiter = u'-';
constexpr std::uint32_t kMaxInt = std::numeric_limits<std::uint32_t>::max();

QChar Digit(std::uint32_t d) // 0..25 -> 'a'..'z', 26..35 -> '0'..'9'
{
    return QChar(char16_t(d < 26 ? u'a' + d : u'0' + (d - 26)));
}

// Scales delta down and returns the bias for the next number. The loop brings delta to 455 or
// less, so the product in the last line is at most 36 * 455 = 16380 and cannot overflow.
std::uint32_t Adapt(std::uint32_t delta, std::uint32_t numPoints, bool firstTime)
{
    delta = firstTime ? delta / kDamp : delta / 2;
    delta += delta / numPoints;
    std::uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
        delta /= kBase - kTMin;
        k += kBase;
    }
    return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

// RFC 3492 encoder over UTF-16 code units. False on overflow.
bool Encode(QStringView input, QString &output)
{
    output.clear();
    for (QChar c : input)
        if (c.unicode() < 0x80)
            output += c;
    const std::uint32_t b = std::uint32_t(output.size());
    if (b > 0)
        output += QChar(kDelimiter);

    const std::uint32_t length = std::uint32_t(input.size());
    std::uint32_t n = kInitialN;
    std::uint32_t delta = 0;
    std::uint32_t bias = kInitialBias;
    std::uint32_t h = b;
    // Each pass handles one code value. All units below n are already in the output, so h < length
    // guarantees that the search below finds an m.
    while (h < length) {
        std::uint32_t m = kMaxInt;
        for (QChar c : input)
            if (c.unicode() >= n && c.unicode() < m)
                m = c.unicode();
        if (m - n > (kMaxInt - delta) / (h + 1))
            return false;
        delta += (m - n) * (h + 1);
        n = m;
        for (QChar ch : input) {
            const std::uint32_t c = ch.unicode();
            // Counts the units passed since the last one encoded; a wrap to zero means overflow.
            if (c < n && ++delta == 0)
                return false;
            if (c != n)
                continue;
            // For "bücher" delta is (252 - 128) * 6 = 744, plus 1 for the "b" before "ü". 745
            // gives the digits 10, 21 and 0, written "kva", hence "bcher-kva".
            std::uint32_t q = delta;
            for (std::uint32_t k = kBase;; k += kBase) {
                // k - bias is taken only when k exceeds bias, as the unsigned difference would
                // wrap otherwise.
                const std::uint32_t t = k <= bias ? kTMin : k >= bias + kTMax ? kTMax : k - bias;
                if (q < t)
                    break;
                output += Digit(t + (q - t) % (kBase - t));
                q = (q - t) / (kBase - t);
            }
            output += Digit(q);
            bias = Adapt(delta, h + 1, h == b);
            delta = 0;
            ++h;
        }
        ++delta;
        ++n;
    }
    return true;
}

} // namespace

QString DomainToPunycode(const QString &host)
{
    QString result;
    result.reserve(host.size() + 8);
    QString encoded;
    qsizetype start = 0;
    for (;;) {
        const qsizetype dot = host.indexOf(QLatin1Char('.'), start);
        const QStringView label = QStringView(host).mid(start, (dot < 0 ? host.size() : dot) - start);
        // Overflow, or only ASCII (the output is the label and the delimiter):
        // the label stays as it is.
        const bool keep = !Encode(label, encoded)
                          || (encoded.size() == label.size() + 1 && encoded.endsWith(QChar(kDelimiter))
                              && QStringView(encoded).chopped(1) == label);
        if (keep)
            result += label;
        else
            result += QStringLiteral("xn--") + encoded;
        if (dot < 0)
            break;
        result += QLatin1Char('.');
        start = dot + 1;
    }
    return result;
}
