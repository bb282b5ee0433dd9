/*
 * Reports screen views to an analytics collector as HTTP GET requests. A call builds the hit path
 * from the window size, the tracking id and the screen name, then puts the collector address in
 * front of it and hands the request to the shared HTTP client. The address and the id come from
 * the setters or, failing that, from environment variables, and are looked up again for every hit.
 * The completion only writes to the log.
 */
#include "Classes/GoogleAnalytics.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <cstdlib>

namespace {

// Built on first use and returned by reference, so setEndpoint writes the same string that
// endpoint reads.
std::string& givenEndpoint() {
    static std::string value;
    return value;
}

std::string& givenTrackingId() {
    static std::string value;
    return value;
}

std::string givenOrFromEnvironment(const std::string& given, const char* variable) {
    // An empty given value counts as not set, so passing an empty string to a setter brings the
    // environment variable back into use.
    if (!given.empty()) return given;
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::string endpoint() {
    return givenOrFromEnvironment(givenEndpoint(), "CUBBY_ANALYTICS_URL");
}

std::string trackingId() {
    return givenOrFromEnvironment(givenTrackingId(), "CUBBY_TRACKING_ID");
}

// The tracking id comes from outside: encoded, it can never add query keys.
std::string percentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned char so that bytes above 127 stay positive; a negative value would index
    // outside kHex.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: '&' is 0x26 and
            // becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Already URL-encoded.
constexpr const char* kAppName = "Cubby%20Nestling";
constexpr const char* kTag = "POST test1";

}  // namespace

eng::Ptr<GoogleAnalytics> GoogleAnalytics::create() {
    return std::make_shared<GoogleAnalytics>();
}

GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);
}

std::string GoogleAnalytics::hitPath(const std::string& screenName) {
    eng::Size window = eng::director().winSize();
    std::string tid = percentEncoded(trackingId());
    return std::string("/collect?v=1&ul=en-us&t=appview&sr=") +
           std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height)) + "&an=" + kAppName +
           "&a=448166238&tid=" + tid + "&aid=com.tolvane.cubbynestling&cid=" + kAppName + tid +
           "&_u=.sB&av=1.0.1&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const std::string& screenName) {
    std::string collector = endpoint();
    // Without a collector the path only goes to the trace call and no request is sent, so
    // onHttpRequestCompleted never runs for this hit.
    if (collector.empty()) {
        eng::traceHttpSend("GET", hitPath(screenName), kTag);
        return;
    }
    eng::HttpRequest request;
    request.url = collector + hitPath(screenName);
    request.method = "GET";
    request.tag = kTag;
    // The callback captures a raw this, so the request carries a shared reference to keep the
    // object alive. shared_from_this needs an object owned by a shared_ptr, as create() makes it.
    request.keepAlive = shared_from_this();
    request.onCompleted = [this](eng::HttpClient& client, const eng::HttpResponse& response) {
        onHttpRequestCompleted(&client, &response);
    };
    eng::http().send(std::move(request));
}

void GoogleAnalytics::onHttpRequestCompleted(eng::HttpClient*, const eng::HttpResponse* response) {
    if (!response) return;
    // Points into the response's own string, so it is valid only while the response is.
    const char* tag = response->tag.c_str();
    if (!response->tag.empty()) eng::log::game("%s completed", tag);
    eng::log::game("HTTP Status Code: %d, tag = %s", static_cast<int>(response->status), tag);
    if (!response->succeeded) {
        eng::log::game("response failed");
        eng::log::game("error buffer: %s", response->error.c_str());
        return;
    }
    if (response->status == 200) eng::log::game("Success. Thank You");
}

void GoogleAnalytics::setEndpoint(std::string url) {
    givenEndpoint() = std::move(url);
}

void GoogleAnalytics::setTrackingId(std::string id) {
    givenTrackingId() = std::move(id);
}
