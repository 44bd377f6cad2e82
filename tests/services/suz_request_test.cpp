/*
 * Pins down how requests to the order station are built: which fields SuzClientRequest fills in,
 * in what order its two headers stand, and that building one also makes its token known to
 * MaskSecrets. The masking check therefore works only after the first SuzClientRequest call.
 * SuzQuery is tested apart, as a plain function from name and value pairs to a query string.
 */
#include "services/secret_mask.h"
#include "services/suz_request.h"

#include <gtest/gtest.h>

TEST(SuzRequest, ClientRequestCarriesTokenAndSignatureOnlyWhenSigned)
{
    const WebRequest plain = SuzClientRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/ping"),
                                              QStringLiteral("?omsId=1"), QStringLiteral("tok-suz-1"));
    EXPECT_EQ(plain.service, Service::Suz);
    EXPECT_EQ(plain.method, QStringLiteral("GET"));
    EXPECT_EQ(plain.path, QStringLiteral("/api/v3/ping"));
    EXPECT_EQ(plain.query, QStringLiteral("?omsId=1"));
    EXPECT_EQ(plain.log, WebRequest::Log::WhileSwitchOn);
    EXPECT_EQ(plain.keepAlive, 300);
    // The lists are compared whole, so an extra X-Signature line, even an empty one, would fail
    // the unsigned request.
    const QList<QPair<QString, QString>> token = {{QStringLiteral("clientToken"), QStringLiteral("tok-suz-1")}};
    EXPECT_EQ(plain.headers, token);
    // The token never reaches a log.
    EXPECT_EQ(MaskSecrets(QStringLiteral("x tok-suz-1 y")), QStringLiteral("x *** y"));

    const WebRequest signedOne = SuzClientRequest(QStringLiteral("POST"), QStringLiteral("/api/v3/order"), QString(),
                                                  QStringLiteral("tok-suz-1"), QStringLiteral("MIIB"));
    const QList<QPair<QString, QString>> both = {token[0], {QStringLiteral("X-Signature"), QStringLiteral("MIIB")}};
    EXPECT_EQ(signedOne.headers, both);

    EXPECT_TRUE(SuzRequest(QStringLiteral("GET"), QStringLiteral("/api/v3/integration/profile")).headers.isEmpty());
}

TEST(SuzRequest, QueryValuesStayOneValueEach)
{
    // Without the encoding " a&b=c " would split into two parameters; %26 and %3D keep it one. An
    // empty value still leaves its name in the query.
    const struct {
        QString value;
        const char *query;
    } cases[] = {
        {QStringLiteral("oms-1"), "?omsId=oms-1&productGroup=bio"},
        {QStringLiteral(" a&b=c "), "?omsId=%20a%26b%3Dc%20&productGroup=bio"},
        {QStringLiteral("x?y#z+/"), "?omsId=x%3Fy%23z%2B%2F&productGroup=bio"},
        {QStringLiteral("Ид"), "?omsId=%D0%98%D0%B4&productGroup=bio"},
        {QString(), "?omsId=&productGroup=bio"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SuzQuery({{"omsId", c.value}, {"productGroup", QStringLiteral("bio")}}), QString::fromLatin1(c.query))
            << c.query;
    // No pairs means no lone question mark either.
    EXPECT_EQ(SuzQuery({}), QString());
}
