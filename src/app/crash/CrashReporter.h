#pragma once

#include "engine/core/Callback.h"

#include <exception>
#include <string>
#include <vector>

namespace plinkaroo {

/// Named values, in their order.
using ReportDetails = std::vector<std::pair<std::string, std::string>>;

struct Report {
    /// Of severity "error".
    static Report ofError(const std::exception_ptr& error);

    std::string name;
    std::string message;
    /// "error" or "info".
    std::string severity;
    std::string stackTrace;
    ReportDetails details;
};

/// Keeps each report as one JSON file on the device until the crash-report service has accepted it.
class CrashReporter {
public:
    /// Beyond this many, the oldest reports make room.
    static constexpr size_t MAX_QUEUED = 32;
    /// No report is longer, and nothing longer in the queue's folder is read.
    static constexpr size_t MAX_REPORT_SIZE = 1 << 20;

    struct Settings {
        /// An HTTPS URL. Without one nothing is ever sent.
        std::string endpoint;
        std::string apiKeyIos;
        std::string apiKeyAndroid;
        std::string releaseStage;
        std::string context;
        std::string appVersion;
    };

    /// Starts to deliver what earlier runs have left.
    explicit CrashReporter(Settings settings);

    /// The report is on the device when this returns, if the device can take it. Never throws.
    void submit(const Report& report) noexcept;

private:
    /// Cuts what the report quotes until it fits in MAX_REPORT_SIZE.
    std::string toJson(const Report& report) const;
    /// With every text cut to that many bytes, and no more details than that.
    std::string toJson(const Report& report, size_t longestText) const;
    static void enqueue(const std::string& json);
    void deliverNext();

    Settings mSettings;
    /// The file that was posted last. Each is tried once in a run.
    std::string mLastTried;
    Connection mDelivery;
};

} // namespace plinkaroo
