#pragma once
// The process-wide switches that the filing and download commands test before they start. The
// whole-return filing pair starts off, the others on; the first return view built while the
// configuration has CanCreateNetfile or MODEDEBUG set turns every one on for the rest of the run.

struct FeatureFlags
{
    bool netfileEnabled = false;   // whole-return filing, NETFILE edition
    bool efileEnabled = false;     // whole-return filing, EFILE edition
    bool padEnabled = true;        // pre-authorised debit
    bool t1135Enabled = true;
    bool t1013Enabled = true;
    bool autoFillEnabled = true;   // Auto-Fill download
    bool expressNoaEnabled = true; // Express NOA download

    void enableAll();
};

// The one record of the process.
FeatureFlags &featureFlags();

// True once the program may file whole returns (set with the flags above by a return view).
extern bool gReturnFilingCertified;
