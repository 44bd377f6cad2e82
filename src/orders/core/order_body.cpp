#include "orders/core/order_body.h"

#include "connection/core/code_tables.h"
#include "core/product_groups.h"
#include "core/text_helpers.h"
#include "services/json_reply.h"

#include <QRegularExpression>
#include <QSet>

#include <nlohmann/json.hpp>

#include <vector>

namespace order {

namespace {

using Json = nlohmann::ordered_json;

// The station's templates by product group: the short-code template first where
// a group has two.
struct TemplateRow {
    const char *group;
    const char *shortCode;
    const char *fullCode;
};

// clang-format off
const TemplateRow kTemplates[] = {
    {"shoes", "1", "1"},
    {"tobacco", "3", "3"},
    {"tires", "7", "7"},
    {"electronics", "8", "8"},
    {"perfumery", "9", "9"},
    {"lp", "10", "10"},
    {"bicycle", "11", "11"},
    {"wheelchairs", "12", "12"},
    {"otp", "14", "14"},
    {"water", "16", "16"},
    {"beer", "18", "18"},
    {"milk", "20", "20"},
    {"bio", "23", "30"},
    {"antiseptic", "25", "31"},
    {"petfood", "41", "26"},
    {"seafood", "38", "27"},
    {"autofluids", "60", "61"},
    {"polymer", "64", "65"},
    {"carparts", "68", "69"},
    {"gadgets", "72", "73"},
    {"furslp", "85", "85"},
    {"nabeer", "28", "28"},
    {"softdrinks", "29", "29"},
    {"meat", "32", "74"},
    {"toys", "59", "34"},
    {"radio", "37", "36"},
    {"titan", "39", "39"},
    {"vegetableoil", "51", "40"},
    {"grocery", "43", "42"},
    {"opticfiber", "45", "44"},
    {"chemistry", "47", "46"},
    {"conserve", "49", "48"},
    {"vetpharma", "50", "50"},
    {"books", "52", "52"},
    {"construction", "53", "54"},
    {"fire", "55", "56"},
    {"heater", "57", "58"},
    {"cableraw", "62", "63"},
    {"sweets", "66", "67"},
    {"nicotindev", "70", "71"},
    {"homeware", "77", "78"},
};
// clang-format on

// Release methods under which ordinary products name the owner of their cards.
const QStringList kProducerMethods = {QStringLiteral("Перемаркировка"), QStringLiteral("Маркировка остатков"),
                                      order_text::kOutside};

// The release method's code without the quotes the code table gives it.
QString MethodCode(const QString &methodText)
{
    QString code = ReleaseMethodCode(methodText);
    if (code.size() >= 2 && code.startsWith(QLatin1Char('"')) && code.endsWith(QLatin1Char('"')))
        code = code.mid(1, code.size() - 2);
    return code;
}

// Collects products and closes a body at kProductsPerOrder and at the end of a run.
class BodyMaker
{
public:
    BodyMaker(const BodyOptions &options, QList<Body> &out) : m_options(options), m_out(out) { }

    // The attributes of the bodies that follow: their release method and
    // production order id (left out when empty), and the set they order.
    void Start(const QString &method, const QString &productionOrderId, const QString &setId)
    {
        Close();
        m_method = method;
        m_productionOrderId = productionOrderId;
        m_setId = setId;
    }

    void Add(const Line &line, bool withProducer)
    {
        Json product;
        product["gtin"] = Utf8(line.gtin);
        product["quantity"] = line.quantity;
        product["serialNumberType"] = "OPERATOR";
        product["templateId"] = Utf8(m_options.templateId);
        product["cisType"] = Utf8(CisTypeOf(line.kind));
        if (withProducer)
            product["attributes"] = Json{{"producer", Utf8(m_options.ownerInn.trimmed())}};
        m_products.push_back(std::move(product));
        m_rows << line.row;
        if (m_products.size() == kProductsPerOrder)
            Close();
    }

    void Close()
    {
        if (m_products.empty())
            return;
        Json attributes;
        attributes["releaseMethodType"] = Utf8(MethodCode(m_method));
        attributes["createMethodType"] = "SELF_MADE";
        if (GroupRulesOf(m_options.productGroup).orderPaymentType && m_options.paymentByEmission)
            attributes["paymentType"] = 1;
        if (!m_productionOrderId.isEmpty())
            attributes["productionOrderId"] = Utf8(m_productionOrderId);
        Json body;
        body["products"] = std::move(m_products);
        body["productGroup"] = Utf8(m_options.productGroup);
        body["attributes"] = std::move(attributes);
        m_out << Body{QByteArray::fromStdString(body.dump()), m_rows, m_setId};
        m_products = Json::array();
        m_rows.clear();
    }

private:
    const BodyOptions &m_options;
    QList<Body> &m_out;
    Json m_products = Json::array();
    QList<int> m_rows;
    QString m_method;
    QString m_productionOrderId;
    QString m_setId;
};

} // namespace

QList<Body> CutIntoBodies(const QList<Line> &lines, const BodyOptions &options)
{
    QList<Body> bodies;
    BodyMaker maker(options, bodies);
    std::vector<bool> taken(lines.size(), false);

    // Sets with enclosures: the set line, then every other line of its set. A set
    // whose set line went out in an earlier run goes on from its first line left.
    QSet<QString> setsDone;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &lead = lines[i];
        const bool setLine = lead.kind == kSetWithEnclosures;
        const bool continued = !setLine && !lead.setId.isEmpty() && options.continuedSets.contains(lead.setId)
                               && !setsDone.contains(lead.setId);
        if (taken[i] || (!setLine && !continued))
            continue;
        maker.Start(lead.method, lead.setId, lead.setId);
        if (setLine) {
            maker.Add(lead, false);
            taken[i] = true;
        }
        // A set line without an id has no enclosures to find.
        if (!lead.setId.isEmpty()) {
            setsDone.insert(lead.setId);
            for (qsizetype j = 0; j < lines.size(); ++j) {
                if (!taken[j] && lines[j].setId == lead.setId && lines[j].kind != kSetWithEnclosures) {
                    maker.Add(lines[j], false);
                    taken[j] = true;
                }
            }
        }
        maker.Close();
    }

    // Ordinary lines.
    const bool producer = kProducerMethods.contains(options.method) && !options.ownerInn.trimmed().isEmpty();
    maker.Start(options.method, options.productionOrderId, QString());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!taken[i] && !lines[i].setId.contains(QStringLiteral("Nabor")))
            maker.Add(lines[i], producer);
    }
    maker.Close();
    return bodies;
}

QString TemplateIdOf(const QString &group, bool shortCode)
{
    for (const TemplateRow &row : kTemplates) {
        if (group == QLatin1String(row.group))
            return QString::fromLatin1(shortCode ? row.shortCode : row.fullCode);
    }
    return QString();
}

QString CisTypeOf(const QString &kind)
{
    if (kind == kUnit)
        return QStringLiteral("UNIT");
    if (kind == kGroupPack)
        return QStringLiteral("GROUP");
    if (kind == kSet || kind == kSetWithEnclosures)
        return QStringLiteral("SET");
    if (kind == QStringLiteral("Комплект"))
        return QStringLiteral("BUNDLE");
    return QString();
}

bool ReadWholeNumber(const QString &text, qint64 &value)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return false;
    bool ok = false;
    value = t.toLongLong(&ok);
    return ok;
}

QString DurationText(const QString &milliseconds)
{
    qint64 ms = 0;
    if (!ReadWholeNumber(milliseconds, ms))
        return QString();
    if (ms <= 60000)
        return QString::number(ms / 1000) + QStringLiteral(" сек.");
    return QString::number(ms / 60000) + QStringLiteral(" мин.");
}

qint64 BalanceKopecks(const QString &balanceText)
{
    // "Баланс: " before the amount, " руб." after it.
    QString amount = balanceText.mid(8);
    amount.chop(5);
    amount.remove(QLatin1Char(','));
    amount.remove(QLatin1Char('.'));
    qint64 kopecks = 0;
    return ReadWholeNumber(amount, kopecks) ? kopecks : 0;
}

QString RefusalDescription(const QString &reply)
{
    const nlohmann::json json = ParseReply(reply);
    QString field = MemberText(json, "fieldErrors").trimmed();
    if (field == QLatin1String("[]"))
        field.clear();
    if (!field.isEmpty()) {
        const auto errors = json.find("fieldErrors");
        if (errors->is_array() && !errors->empty())
            field = MemberText(errors->front(), "fieldError");
    }
    const QString description = field + MemberText(json, "globalErrors");
    if (!description.isEmpty())
        return description;
    // Neither key to read (a proxy's page, a bare text): the reply as it came, cut
    // to what a status line can show.
    constexpr int kShown = 500;
    const QString text = reply.trimmed();
    return text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
}

} // namespace order
