/*
 * Draws the filled shapes of a PDF without a PDF library, for files of the simple structure the
 * patterns below match. PdfPageImages notes where each object starts, follows the page tree's kids
 * in order and finds the size and content stream of each page. StreamData unpacks that stream,
 * Tokens splits it, and Draw runs the operators on a white image. Cross-reference tables are not
 * used, so the objects must stand in the file as plain text.
 */
#include "labels/pdf_pages.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>

#include <vector>

namespace {

// The object's text from "N 0 obj" to "endobj".
QByteArray ObjectText(const QByteArray &pdf, const QHash<int, qsizetype> &offsets, int number)
{
    const qsizetype at = offsets.value(number, -1);
    if (at < 0)
        return {};
    const qsizetype end = pdf.indexOf("endobj", at);
    // A length of -1 takes the rest of the file when "endobj" is missing.
    return pdf.mid(at, end < 0 ? -1 : end - at);
}

QByteArray StreamData(const QByteArray &object)
{
    qsizetype start = object.indexOf("stream");
    if (start < 0)
        return {};
    // Skips the six letters of "stream" and then one line break, which does not belong to the
    // data; left in, it would spoil the decompression.
    start += 6;
    if (object.mid(start, 2) == "\r\n")
        start += 2;
    else if (object.mid(start, 1) == "\n")
        start += 1;
    const qsizetype end = object.lastIndexOf("endstream");
    QByteArray data = object.mid(start, end - start);
    if (!object.left(start).contains("FlateDecode"))
        return data;
    // qUncompress wants the expected size in front; it grows its buffer as needed.
    QByteArray framed(4, '\0');
    // The size is big-endian, so 0x10 in the second byte announces 0x00100000, that is 1 MiB.
    framed[1] = char(0x10);
    return qUncompress(framed + data);
}

// Content-stream tokens: numbers, names and operators; strings and arrays are skipped.
std::vector<QByteArray> Tokens(const QByteArray &s)
{
    std::vector<QByteArray> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const char c = s[i];
        if (QChar::isSpace(uchar(c))) {
            ++i;
        } else if (c == '(') {
            // Brackets may nest, so "(a(b)c)" ends at its last one. A backslash also skips the
            // character after it, so an escaped bracket is not counted.
            int depth = 0;
            for (; i < n; ++i) {
                if (s[i] == '\\') {
                    ++i;
                    continue;
                }
                if (s[i] == '(')
                    ++depth;
                else if (s[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
            out.push_back("()");
        } else if (c == '<' && i + 1 < n && s[i + 1] != '<') {
            i = s.indexOf('>', i) + 1;
            out.push_back("()");
        } else if (c == '[' || c == ']') {
            // Only the brackets are dropped. Numbers between them still reach Draw, where the next
            // operator clears them: "[3 2] 0 d" leaves nothing behind.
            ++i;
        } else {
            const qsizetype from = i;
            ++i;
            while (i < n && !QChar::isSpace(uchar(s[i])) && !QByteArray("()<>[]/").contains(s[i]))
                ++i;
            out.push_back(s.mid(from, i - from));
        }
    }
    return out;
}

void Draw(QImage &image, const QByteArray &content, const QTransform &device)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    struct State {
        QTransform ctm;
        QColor fill = Qt::black;
    };
    std::vector<State> stack{State()};
    QPainterPath path;
    std::vector<double> numbers;
    bool inText = false;
    for (const QByteArray &t : Tokens(content)) {
        bool isNumber = false;
        const double v = t.toDouble(&isNumber);
        if (isNumber) {
            numbers.push_back(v);
            continue;
        }
        State &st = stack.back();
        // Counts operands from the end: after "10 20 30 40 re", arg(0) is 40 and arg(3) is 10. A
        // missing operand reads as 0.
        const auto arg = [&](size_t k) { return numbers.size() > k ? numbers[numbers.size() - 1 - k] : 0.0; };
        if (t == "BT") {
            inText = true;
        } else if (t == "ET") {
            inText = false;
        } else if (inText) {
        } else if (t == "q") {
            // Growing the vector can move its elements, so `st` must not be used after this push.
            stack.push_back(st);
        } else if (t == "Q") {
            // The first state is never removed, since stack.back() above needs at least one.
            if (stack.size() > 1)
                stack.pop_back();
        } else if (t == "cm") {
            // The new matrix stands on the left because Qt multiplies points from the left: it
            // acts first, then the earlier ones.
            st.ctm = QTransform(arg(5), arg(4), arg(3), arg(2), arg(1), arg(0)) * st.ctm;
        } else if (t == "re") {
            path.addRect(QRectF(arg(3), arg(2), arg(1), arg(0)));
        } else if (t == "m") {
            path.moveTo(arg(1), arg(0));
        } else if (t == "l" || t == "c" || t == "v" || t == "y") {
            // Curves become straight lines to their end point, which is the last pair of operands.
            path.lineTo(arg(1), arg(0));
        } else if (t == "h") {
            path.closeSubpath();
        } else if (t == "f" || t == "F" || t == "f*" || t == "B" || t == "B*" || t == "b" || t == "b*") {
            path.setFillRule(t.endsWith('*') ? Qt::OddEvenFill : Qt::WindingFill);
            painter.setTransform(st.ctm * device);
            painter.fillPath(path, st.fill);
            path = QPainterPath();
        } else if (t == "S" || t == "s" || t == "n") {
            // The path is dropped undrawn; otherwise a stroked or clipping path would be filled
            // together with the next shape.
            path = QPainterPath();
        } else if (t == "g") {
            st.fill = QColor::fromRgbF(arg(0), arg(0), arg(0));
        } else if (t == "rg") {
            st.fill = QColor::fromRgbF(arg(2), arg(1), arg(0));
        } else if (t == "sc" || t == "scn") {
            st.fill = numbers.size() >= 3 ? QColor::fromRgbF(arg(2), arg(1), arg(0))
                                          : QColor::fromRgbF(arg(0), arg(0), arg(0));
        }
        numbers.clear();
    }
}

} // namespace

QList<QImage> PdfPageImages(const QString &path, qreal dotsPerMm)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    QHash<int, qsizetype> offsets;
    static const QRegularExpression objects(QStringLiteral("(?:^|[\\r\\n])(\\d+) 0 obj"));
    // Latin-1 turns each byte into one character, so match positions in the text are also byte
    // offsets in `pdf`. UTF-8 would shift them.
    const QString latin = QString::fromLatin1(pdf);
    for (auto it = objects.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        // When a number occurs twice, the later object wins, as in a PDF updated by appending.
        offsets.insert(m.captured(1).toInt(), m.capturedStart(1));
    }
    // The page tree's kids, in order.
    static const QRegularExpression kids(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+) 0 R"));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
    const auto tree = kids.match(latin);
    if (!tree.hasMatch())
        return {};
    const qreal dotsPerPoint = dotsPerMm * 25.4 / 72;
    QList<QImage> pages;
    for (auto it = ref.globalMatch(tree.captured(1)); it.hasNext();) {
        const QString page = QString::fromLatin1(ObjectText(pdf, offsets, it.next().captured(1).toInt()));
        const auto b = box.match(page);
        const auto c = contents.match(page);
        // A page without a readable box or a single content reference is left out, so the list can
        // be shorter than the page tree.
        if (!b.hasMatch() || !c.hasMatch())
            continue;
        const qreal w = b.captured(1).toDouble(), h = b.captured(2).toDouble();
        QImage image(qMax(1, qRound(w * dotsPerPoint)), qMax(1, qRound(h * dotsPerPoint)), QImage::Format_RGB32);
        image.fill(Qt::white);
        // PDF measures y upwards from the bottom and the image downwards from the top: y = 0 lands
        // on the bottom edge, y = h on row 0.
        const QTransform device(dotsPerPoint, 0, 0, -dotsPerPoint, 0, h * dotsPerPoint);
        Draw(image, StreamData(ObjectText(pdf, offsets, c.captured(1).toInt())), device);
        pages << image;
    }
    return pages;
}
