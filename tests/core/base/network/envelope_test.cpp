// The request envelope, its form body, the reply charset rule and the choice
// of endpoint.

#include "core/base/json.h"
#include "core/base/network/service_endpoint.h"
#include "core/base/network/service_envelope.h"
#include "form_decoding.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TEST(EnvelopeTest, compactMembersInOrderTokenOnlyWhenHeld) {
    const Json param = Json::parse(R"({"mobile":"13812345678"})");
    EXPECT_EQ(requestBody(requestEnvelope("codeGet", param, std::nullopt)),
              QByteArray(R"(param={"funcs":[{"func":"codeGet","param":{"mobile":"13812345678"}}]})"));
    EXPECT_EQ(requestBody(requestEnvelope("codeGet", param, QStringLiteral("t1"))),
              QByteArray(R"(param={"funcs":[{"func":"codeGet","param":{"mobile":"13812345678"}}],"token":"t1"})"));
}

TEST(EnvelopeTest, formDecoderReadsTheExactJson) {
    const Json param = Json{{"name", "张三 & 李四 + 王五 100%"}, {"q", "a=b%2B"}, {"n", 1.5}};
    const QByteArray body = requestBody(requestEnvelope("memberAdd", param, std::nullopt));
    // Only the three form bytes are escaped; Chinese text goes out raw.
    EXPECT_TRUE(body.contains("张三 %26 李四 %2B 王五 100%25"));
    EXPECT_TRUE(body.contains("a=b%252B"));
    EXPECT_EQ(form_decoding::decode(body).size(), 1);
    const QByteArray decoded = form_decoding::value(body, "param");
    EXPECT_EQ(decoded.toStdString(), requestEnvelope("memberAdd", param, std::nullopt).dump());
}

TEST(EnvelopeTest, textThatIsNotUtf8CannotBeEncoded) {
    EXPECT_THROW(requestBody(Json{{"x", std::string("\xff\xfe")}}), nlohmann::json::type_error);
}

TEST(EnvelopeTest, replyCharsetRule) {
    const QString text = QStringLiteral("{\"name\":\"é中\"}");
    const QByteArray utf8 = text.toUtf8();
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    const QByteArray utf16 = toUtf16(text);
    const QByteArray latin1 = QStringLiteral("{\"name\":\"é\"}").toLatin1();
    const struct {
        QByteArray body;
        QByteArray contentType;
        QString expected;
    } cases[] = {
        {utf8, "application/json; charset=utf-8", text},
        {utf8, "application/json", text},
        {utf8, "Application/JSON ; foo=bar", text},
        {utf16, "application/json; charset=\"UTF-16LE\"", text},
        {latin1, "application/json; charset=ISO-8859-1", QStringLiteral("{\"name\":\"é\"}")},
        // Not JSON by type and no charset: read as ISO-8859-1.
        {utf8, "text/html", QString::fromLatin1(utf8)},
        {utf8, "", QString::fromLatin1(utf8)},
        // A charset nobody knows falls back as if none were named.
        {utf8, "application/json; charset=x-unknown-9", text},
    };
    for (const auto& c : cases) EXPECT_EQ(replyText(c.body, c.contentType), c.expected) << c.contentType.constData();
    EXPECT_EQ(charsetOf("text/plain; Charset=\"GBK\""), QByteArray("gbk"));
}

TEST(EndpointTest, builtInIsHttpsToTheServicePath) {
    const QUrl url = builtInEndpoint();
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_FALSE(url.host().isEmpty());
    EXPECT_EQ(url.path(), "/quorvelmanager/f.php");
    const EndpointChoice none = chooseEndpoint({});
    EXPECT_EQ(none.endpoint, url);
    EXPECT_TRUE(none.ignoredBecause.isEmpty());
}

TEST(EndpointTest, overrideAcceptedOnlyWhenSafe) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"https://service.example.com/quorvelmanager/f.php", true},
        {"http://127.0.0.1:8765/quorvelmanager/f.php", true},
        {"http://127.10.20.30:80/f.php", true},
        {"http://[::1]:8765/quorvelmanager/f.php", true},
        {"http://127.1:8765/f.php", true},
        {"http://2130706433/f.php", true},
        {"http://[0:0:0:0:0:0:0:1]/f.php", true},
        {"http://[::ffff:127.0.0.1]/f.php", true},
        {"http://[::ffff:10.0.0.1]/f.php", false},
        {"http://[::2]/f.php", false},
        {"http://127.0.0.1.example.com/f.php", false},
        {"http://127.0.0.256/f.php", false},
        {"http://LOCALHOST:8765/quorvelmanager/f.php", true},
        {"http://service.example.com/quorvelmanager/f.php", false},
        {"http://10.0.0.1/quorvelmanager/f.php", false},
        {"http://128.0.0.1/quorvelmanager/f.php", false},
        {"http://localhost.example.com/f.php", false},
        {"http://user:secret@127.0.0.1/f.php", false},
        {"ftp://127.0.0.1/f.php", false},
        {"127.0.0.1:8765", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        const EndpointChoice choice = chooseEndpoint(QString::fromUtf8(c.text));
        if (c.taken) {
            EXPECT_EQ(choice.endpoint, QUrl(QString::fromUtf8(c.text))) << c.text;
            EXPECT_TRUE(choice.ignoredBecause.isEmpty()) << c.text;
        } else {
            EXPECT_EQ(choice.endpoint, builtInEndpoint()) << c.text;
            EXPECT_FALSE(choice.ignoredBecause.isEmpty()) << c.text;
        }
    }
}

}  // namespace
