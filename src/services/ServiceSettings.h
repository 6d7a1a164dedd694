#pragma once
// Per-build values of the sharing, link and connectivity components: store
// identifier, addresses and the probe's timing. They live in a settings file
// (assets/settings/services.json by default), read once on first use, so no
// address is written in code. Scene data may still override the fields that
// components copy from here (FacebookPage's PageId/PageLink, ConnectionUtils'
// Delay).

#include <string>

struct ServiceSettings {
    std::string storeId;           // follows "market://details?id="
    std::string storeWebPage;      // the game's store page on the web (no store app there)
    std::string privacyPolicyUrl;  // web page of the privacy policy
    std::string pageId;            // social page: the link its app handles
    std::string pageLink;          // social page: web address, the fallback
    std::string shareBody;         // text of the plain-text share
    std::string probeUrl;          // page the connectivity probe fetches
    float probeDelay = 60;         // seconds between probes

    static constexpr float kMinProbeDelay = 1, kMaxProbeDelay = 86400;

    // The settings of this run, read from the settings file on first use. Main thread only.
    static const ServiceSettings& Get();
    // Where Get reads from; the next Get reads this file anew (the app at start, tests).
    static void SetPath(std::string path);
    // Reads a settings file. A missing or broken file writes one log line and
    // gives the built-in defaults (empty texts, 60 s); a value of the wrong type
    // or out of range writes one naming its key and keeps that key's default.
    static ServiceSettings Load(const std::string& path);
};
