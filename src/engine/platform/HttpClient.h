#pragma once

#include "engine/core/Callback.h"

#include <optional>
#include <string>
#include <vector>

namespace plinkaroo {

struct HttpRequest {
    std::string url;
    /// Makes it a POST.
    std::optional<std::string> body;
    /// Each "Name: value".
    std::vector<std::string> headers;
    /// A longer answer is a failure.
    size_t maxResponseSize = 4096;
};

/// Never blocks a frame.
class HttpClient {
public:
    /// Gets the body of a 2xx answer, or nothing after any kind of failure.
    using Handler = std::function<void(std::optional<std::string>)>;

    virtual ~HttpClient() = default;

    /// The handler runs between frames. Dropping the connection abandons the request.
    [[nodiscard]] virtual Connection send(HttpRequest request, Handler handler) = 0;
    /// Runs the handlers of the requests that have ended. For the main loop.
    virtual void poll() = 0;
};

} // namespace plinkaroo
