#pragma once
// The NETFILE terms step before a submission: the agency's current terms requested, shown with our
// terms text, and the taxpayer's answer.

class QWidget;

// The terms resource shown under the agency's lines.
extern const char kNetfileTermsResource[];

// 0 when the user agreed (agreement 1); 10 when the terms were closed without agreeing
// (agreement 2); otherwise the failure of the terms request, already told to the user (agreement
// untouched).
int agreeNetfileTerms(int &agreement, bool refile, QWidget *parent);
