// Feeds arbitrary reply bodies to the service client's reader: the text
// decoding by Content-Type, the JSON decoding, the masking of what is logged
// and the reading of the envelope. The first byte picks the Content-Type and
// the function name, the rest is the body. A reply the client cannot read
// may only end in an exception derived from std::exception (which the client
// turns into its failure outcome). Any other outcome must be exactly what the
// reply table gives: the entry's "data" as it came (a result may hold an
// "errno" of its own: callers judge it, not the reader), the entry's error
// map, or the envelope's error map; and the held token must follow the
// accepted replies only.
//
// With FUZZ_SEED_OUT=<dir> in the environment the program writes one
// envelope per fixture of the service double into <dir> and exits.

#include "core/base/network/agent.h"
#include "core/base/network/reply_reading.h"
#include "core/base/network/service_envelope.h"
#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"
#include "core/base/utils/secret_mask.h"

#include <QCoreApplication>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool isSecretKey(std::string key) {
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key == "token" || key == "password" || key == "code";
}

// No member named as a secret keeps the seeds' token text under it.
void checkMasked(const Json& value, int depth) {
    if (depth > 64) return;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (isSecretKey(key))
                check(member.dump(-1, ' ', false, Json::error_handler_t::replace).find("t0k3n") == std::string::npos);
            checkMasked(member, depth + 1);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) checkMasked(element, depth + 1);
    }
}

// What the reply table says a decoded reply gives, worked out on its own.
struct Expected {
    bool unreadable = false;  // the client's failure outcome
    Json outcome;
    std::optional<QString> token;
};

Json errorMap(const Json& object, const char* noKey, const char* textKey) {
    const auto no = object.find(noKey);
    const auto text = object.find(textKey);
    return Json{{"errno", no == object.end() ? Json() : *no}, {"errmsg", text == object.end() ? Json() : *text}};
}

Expected expectedOutcome(const std::string& func, const Json& reply, std::optional<QString> token) {
    Expected e;
    e.token = token;
    if (!reply.is_object()) {
        e.unreadable = true;
        return e;
    }
    const auto status = reply.find("status");
    if (status == reply.end() || !status->is_number() || *status != 200) {
        e.outcome = errorMap(reply, "status", "message");
        return e;
    }
    // Every accepted reply replaces the token, also when its entry is unreadable.
    const auto newToken = reply.find("token");
    if (newToken == reply.end() || newToken->is_null()) {
        e.token.reset();
    } else if (newToken->is_string()) {
        e.token = QString::fromStdString(newToken->get<std::string>());
    } else {
        e.unreadable = true;
        return e;
    }
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object() || !data->contains(func) || !data->at(func).is_object()) {
        e.unreadable = true;
        return e;
    }
    const Json& entry = data->at(func);
    if (entry.contains("errno"))
        e.outcome = errorMap(entry, "errno", "errMsg");
    else
        e.outcome = entry.contains("data") ? entry.at("data") : Json();
    return e;
}

const char* const kContentTypes[] = {
    "application/json", "application/json; charset=utf-8", "text/html", "text/plain; charset=gbk",
    "application/json; charset=iso-8859-1", "", "application/json; charset=nonsense", "text/plain; charset=utf-16",
};
const char* const kFuncs[] = {"login", "memberList", "PrintNotice", "staffList"};

Agent& client() {
    static int argc = 1;
    static char name[] = "fuzz_reply_reader";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The records themselves are not under test here; keep the run quiet.
    static bool quiet = [] {
        logger().setConsole(std::make_unique<Console>([](const QByteArray&) {}));
        return true;
    }();
    (void)quiet;
    static Agent agent;
    return agent;
}

void writeSeeds(const char* dir) {
    namespace fs = std::filesystem;
    int n = 0;
    for (const auto& file : fs::directory_iterator(FUZZ_FIXTURE_DIR)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Json entry = Json::parse(text, nullptr, false);
        if (entry.is_discarded()) continue;
        const std::string func = file.path().stem().string();
        // The function picked by the first byte reads the fixture's entry.
        for (uint8_t pick = 0; pick < std::size(kFuncs); ++pick) {
            Json reply = {{"status", 200}, {"message", ""}, {"token", "t0k3n"}, {"data", {{kFuncs[pick], entry}}}};
            std::ofstream out(std::string(dir) + "/" + func + "_" + std::to_string(pick));
            out << static_cast<char>(pick * 8 + 1) << reply.dump();
            ++n;
        }
    }
    std::ofstream(std::string(dir) + "/status_401") << '\0' << R"({"status":401,"message":"请重新登录"})";
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FUZZ_SEED_OUT")) {
        writeSeeds(dir);
        std::exit(0);
    }
    client();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Agent& agent = client();
    const uint8_t pick = data[0];
    const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString func = QString::fromLatin1(kFuncs[pick % std::size(kFuncs)]);

    const QString text = replyText(body, kContentTypes[(pick / 8) % std::size(kContentTypes)]);
    Json decoded;
    try {
        decoded = parseReplyBody(text);
    } catch (const std::exception&) {
        return 0;  // the client's "not JSON" or "nested too deep" failure
    }

    // What the client logs of the reply must never hold a token or password.
    checkMasked(maskSecrets(decoded), 0);

    const std::optional<QString> tokenBefore = agent.token();
    const Expected expected = expectedOutcome(func.toStdString(), decoded, tokenBefore);
    try {
        const Json outcome = agent._processResponse(func, decoded);
        check(!expected.unreadable);
        check(outcome == expected.outcome);
    } catch (const std::exception&) {
        // The client's failure outcome.
        check(expected.unreadable);
    }
    check(agent.token() == expected.token);
    return 0;
}
