#pragma once
// Reports one app-view hit per level opened. The collection endpoint and the
// tracking id are settings; without an endpoint the hit is only traced, so by
// default nothing leaves the machine. The request keeps this layer alive until
// its completion arrives, even after its scene was replaced.
#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"

#include <string>

class GoogleAnalytics : public eng::Layer {
public:
    static eng::Ptr<GoogleAnalytics> create();
    GoogleAnalytics();

    void call_google_analytics(const std::string& screenName);
    // Only writes log lines.
    void onHttpRequestCompleted(eng::HttpClient* client, const eng::HttpResponse* response);

    // Hits go to endpoint + "/collect?...". A value left empty is taken from
    // the environment (CUBBY_ANALYTICS_URL, CUBBY_TRACKING_ID); with no
    // endpoint at all the hit is only traced.
    static void setEndpoint(std::string endpoint);
    static void setTrackingId(std::string trackingId);

    // "/collect?..." for a hit on `screenName` at the current window size.
    static std::string hitPath(const std::string& screenName);
};
