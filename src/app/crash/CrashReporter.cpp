/*
 * Turns an exception into a Report, stores it as a JSON file and posts the stored files one at a
 * time, oldest first. Writing comes before sending, so a report that cannot be sent now stays for
 * a later run. The completion handler of one request starts the next, while mDelivery keeps a
 * second from starting alongside it. mLastTried moves forward through the sorted names, which ends
 * the chain once the newest file has had its turn.
 */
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
#include <span>
#include <typeinfo>

namespace plinkaroo {
namespace {

constexpr const char* FOLDER = "reports";

/// Names sort by age: each is the time of its report, or later than the newest so far.
std::string freshFileName(const std::vector<std::string>& queued)
{
    const std::string prefix = std::string(FOLDER) + "/";
    // With the clock at 1000 and files 998, 1000 and 1001 queued, the stamp becomes 1001, then
    // 1002. A clock set back therefore cannot put a new report ahead of older ones or overwrite
    // one.
    std::int64_t stamp = platform().millisecondsSinceEpoch();
    for (const std::string& name : queued) {
        std::int64_t taken = 0;
        // A name without a leading number leaves `taken` at 0 and so has no influence. The largest
        // value is passed over because adding 1 to it would overflow.
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), taken);
        if (taken >= stamp && taken < std::numeric_limits<std::int64_t>::max())
            stamp = taken + 1;
    }
    return prefix + std::to_string(stamp) + ".json";
}

} // namespace

// The pointer must not be null, as rethrow_exception requires. Handlers are tried from top to
// bottom, so the specific types have to stay ahead of std::exception.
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
        // The stack has already unwound to this handler, so the trace shows the way to this call
        // and not to the throw.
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
    size_t length = report.name.size() + report.message.size() + report.stackTrace.size();
    for (const auto& [attribute, value] : report.details)
        length += attribute.size() + value.size();
    // In JSON a text takes its own length or up to six times that, so only a short report may fit uncut.
    if (length <= MAX_REPORT_SIZE) {
        if (std::string json = toJson(report, std::string::npos); json.size() <= MAX_REPORT_SIZE)
            return json;
    }

    // Six texts are cut besides the details, each of which has a name and a value. Without details
    // the first limit is 1048576 / 6 = 174762 bytes, then 87381, and so on. At 0 the texts are
    // empty and the details gone, and that result is taken whatever its size.
    const size_t numTexts = 6 + 2 * report.details.size();
    for (size_t longest = MAX_REPORT_SIZE / numTexts;; longest /= 2) {
        if (std::string json = toJson(report, longest); json.size() <= MAX_REPORT_SIZE || longest == 0)
            return json;
    }
}

std::string CrashReporter::toJson(const Report& report, size_t longestText) const
{
    // The cut counts bytes and may split a UTF-8 character; the replacing error handler of dump()
    // copes with the rest of it.
    const auto cut = [longestText](const std::string& text) { return text.substr(0, longestText); };
    nlohmann::ordered_json json{{"name", cut(report.name)},
                                {"message", cut(report.message)},
                                {"severity", report.severity},
                                {"releaseStage", cut(mSettings.releaseStage)},
                                {"context", cut(mSettings.context)},
                                {"appVersion", cut(mSettings.appVersion)},
                                {"time", platform().millisecondsSinceEpoch()}};
    if (!report.stackTrace.empty())
        json["stackTrace"] = cut(report.stackTrace);
    const size_t numDetails = std::min(longestText, report.details.size());
    for (const auto& [attribute, value] : std::span(report.details).first(numDetails))
        json["metadata"]["Details"][cut(attribute)] = cut(value);

    // An error's message may quote bytes that are not UTF-8.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CrashReporter::enqueue(const std::string& json)
{
    FileStore& files = platform().files();
    const std::vector<std::string> queued = files.list(FOLDER);
    // Writing first means that a failed write costs no older report. With 32 files queued, the new
    // one makes 33 and only queued[0] goes.
    files.write(freshFileName(queued), json);
    for (size_t i = 0; queued.size() + 1 - i > MAX_QUEUED; ++i)
        files.remove(queued[i]);
}

void CrashReporter::deliverNext()
{
    // The key travels in a header, which nobody else may read.
    if (!mSettings.endpoint.starts_with("https://") || mDelivery)
        return;

    const std::vector<std::string> queued = platform().files().list(FOLDER);
    // One report that cannot be read must not hold up those behind it, in this run and every later one.
    std::optional<std::string> body;
    // Searching by name still finds the right place when the last file has been removed. An empty
    // mLastTried sorts before every name, so a run begins with the oldest.
    for (auto next = std::ranges::upper_bound(queued, mLastTried); !body && next != queued.end(); ++next) {
        // Noted before the read, so that a file whose read throws counts as tried too.
        mLastTried = *next;
        ignoringErrors([&] { body = platform().files().read(mLastTried, MAX_REPORT_SIZE); });
    }
    if (!body)
        return;

    // The key is never stored with the reports.
    const std::string& apiKey = platform().device().isIos ? mSettings.apiKeyIos : mSettings.apiKeyAndroid;
    HttpRequest request{.url = mSettings.endpoint,
                        .body = std::move(body),
                        .headers = {"Content-Type: application/json", "Api-Key: " + apiKey}};
    mDelivery = platform().http().send(std::move(request), [this](const std::optional<std::string>& answer) {
        // Must come first, since deliverNext() returns at once while mDelivery is set. The removal
        // in turn must precede deliverNext(), which moves mLastTried on to another file.
        mDelivery.reset();
        ignoringErrors([&] {
            if (answer)
                platform().files().remove(mLastTried);
            deliverNext();
        });
    });
}

} // namespace plinkaroo
