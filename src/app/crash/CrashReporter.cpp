#include "app/crash/CrashReporter.h"

#include "engine/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/HttpClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <typeinfo>

namespace plinkaroo {
namespace {

constexpr const char* FOLDER = "reports";

/// Names sort by age: each is the time of its report, or later than the newest so far.
std::string freshFileName(const std::vector<std::string>& queued)
{
    const std::string prefix = std::string(FOLDER) + "/";
    std::int64_t stamp = platform().millisecondsSinceEpoch();
    for (const std::string& name : queued) {
        std::int64_t taken = 0;
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), taken);
        if (taken >= stamp && taken < std::numeric_limits<std::int64_t>::max())
            stamp = taken + 1;
    }
    return prefix + std::to_string(stamp) + ".json";
}

} // namespace

Report Report::ofError(const std::exception_ptr& error)
{
    constexpr const char* SEVERITY = "error";
    try {
        std::rethrow_exception(error);
    } catch (const Error& ours) {
        return {"Error", ours.what(), SEVERITY, ours.stack().toString()};
    } catch (const AssertError& assertion) {
        return {"AssertError", assertion.what(), SEVERITY};
    } catch (const std::exception& other) {
        return {demangle(typeid(other).name()), other.what(), SEVERITY, StackTrace::current().toString()};
    } catch (const char* text) {
        return {"Error", text, SEVERITY, StackTrace::current().toString()};
    } catch (...) {
        return {"Error", "unknown exception", SEVERITY, StackTrace::current().toString()};
    }
}

CrashReporter::CrashReporter(Settings settings) : mSettings(std::move(settings))
{
    ignoringErrors([this] { deliverNext(); });
}

void CrashReporter::submit(const Report& report) noexcept
{
    ignoringErrors([&] {
        enqueue(toJson(report));
        deliverNext();
    });
}

std::string CrashReporter::toJson(const Report& report) const
{
    nlohmann::ordered_json json{{"name", report.name},
                                {"message", report.message},
                                {"severity", report.severity},
                                {"releaseStage", mSettings.releaseStage},
                                {"context", mSettings.context},
                                {"appVersion", mSettings.appVersion},
                                {"time", platform().millisecondsSinceEpoch()}};
    if (!report.stackTrace.empty())
        json["stackTrace"] = report.stackTrace;
    for (const auto& [attribute, value] : report.details)
        json["metadata"]["Details"][attribute] = value;

    // An error's message may quote bytes that are not UTF-8.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CrashReporter::enqueue(const std::string& json)
{
    FileStore& files = platform().files();
    const std::vector<std::string> queued = files.list(FOLDER);
    files.write(freshFileName(queued), json);
    for (size_t i = 0; queued.size() + 1 - i > MAX_QUEUED; ++i)
        files.remove(queued[i]);
}

void CrashReporter::deliverNext()
{
    if (mSettings.endpoint.empty() || mDelivery)
        return;

    const std::vector<std::string> queued = platform().files().list(FOLDER);
    // One report that cannot be read must not hold up those behind it, in this run and every later one.
    std::optional<std::string> body;
    for (auto next = std::ranges::upper_bound(queued, mLastTried); !body && next != queued.end(); ++next) {
        mLastTried = *next;
        ignoringErrors([&] { body = platform().files().read(mLastTried); });
    }
    if (!body)
        return;

    // The key travels in a header, so that it is never stored with the reports.
    const std::string& apiKey = platform().device().isIos ? mSettings.apiKeyIos : mSettings.apiKeyAndroid;
    HttpRequest request{.url = mSettings.endpoint,
                        .body = std::move(body),
                        .headers = {"Content-Type: application/json", "Api-Key: " + apiKey}};
    mDelivery = platform().http().send(std::move(request), [this](const std::optional<std::string>& answer) {
        mDelivery.reset();
        ignoringErrors([&] {
            if (answer)
                platform().files().remove(mLastTried);
            deliverNext();
        });
    });
}

} // namespace plinkaroo
