/*
 * Holds the fixed tables of forms, slips, wizard pages and provinces, and answers questions about
 * them by number. The tables are indexed directly by type or code, so a row's position is part of
 * its meaning and blank rows keep the later ones in place. The Get...Info functions check the
 * range and return a pointer into a table or null; the name and flag functions go through them and
 * turn null into an empty text, false or 0. Rules that are not columns, such as dropped, hidden
 * and offered forms, are switches over form types and must be kept in step with the tables by
 * hand. Nothing here is changed at run time, so returned pointers stay valid and are not to be
 * freed.
 */
#include "globalformsinfo.h"

#include <QByteArray>
#include <cstring>

// Form table, indexed by form type. Provincial rows carry their jurisdiction; the provincial
// modules make those forms.
const GlobalFormInfo Global_Forms_Info[Global_Forms_Num] = {
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {1, "T1 General - Income Tax and Benefit Return", "T1", 0, 0, 0, 0, 0},
    {2, "Schedule 1 - Federal Tax (prior years)", "Schedule 1", 0, 0, 0, 0, 0},
    {3, "Schedule 2 - Federal Amounts Transferred From Your Spouse or Common-Law Partner", "Schedule 2", 0, 0, 0, 0, 0},
    {4, "Schedule 3 - Capital Gains (or Losses) in 2020", "Schedule 3", 0, 0, 0, 0, 0},
    {5, "Schedule 4 - Statement of Investment Income", "Schedule 4", 0, 0, 0, 0, 0},
    {6, "Schedule 5 - Amounts for Spouse or Common-Law Partner and Dependants", "Schedule 5", 0, 0, 0, 1, 0},
    {7, "Schedule 7 - RRSP, PRPP and SPP Unused Contributions, Transfers, and HBP or LLP Activities", "Schedule 7", 0, 0, 0, 0, 0},
    {8, "Schedule 8 - Canada Pension Plan Contributions (prior years)", "Schedule 8 (old)", 0, 0, 0, 0, 0},
    {9, "Schedule 9 - Donations and Gifts", "Schedule 9", 0, 0, 0, 1, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {11, "Schedule 11 - Federal Tuition, Education, and Textbook Amounts and Canada Training Credit", "Schedule 11", 0, 0, 0, 0, 0},
    {12, "T776 - Statement of Real Estate Rentals", "T776", 0, 1, 1, 1, 0},
    {13, "T778 - Child Care Expenses Deduction", "T778", 0, 0, 0, 0, 0},
    {14, "T929 - Disability Supports Deduction", "T929", 0, 0, 0, 0, 0},
    {15, "T1163 - Statement A - AgriStability and AgriInvest Programs Information and Statement of Farming Activities for Individuals", "T1163", 0, 1, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {17, "T1172 - Additional Tax on Accumulated Income Payments from RESPs", "T1172", 0, 0, 0, 0, 0},
    {18, "T1212 - Statement of Deferred Security Options Benefits", "T1212", 0, 0, 0, 0, 0},
    {19, "T1164 - Statement B - AgriStability and AgriInvest Programs (prior years)", "T1164", 0, 1, 0, 0, 0},
    {20, "T2038(IND) - Investment Tax Credit (Individuals)", "T2038(IND)", 0, 0, 0, 0, 0},
    {21, "T2042 - Statement of Farming Activities", "T2042", 0, 1, 1, 1, 0},
    {22, "T1175 - Farming - Calculation of Capital Cost Allowance (prior years)", "T1175", 0, 1, 0, 0, 0},
    {23, "T2204 - Employee Overpayment of 2020 Canada Pension Plan Contributions and 2020 Employment Insurance Premiums", "T2204", 0, 0, 0, 0, 0},
    {24, "ON428 - Ontario Tax", "ON428", 1, 0, 0, 0, 9},
    {25, "ON479 - Ontario Credits", "ON479", 1, 0, 0, 0, 9},
    {26, "ON(S2) - Ontario Amounts Transferred From Your Spouse or Common-Law Partner", "ON(S2)", 1, 0, 0, 0, 9},
    {27, "ON(S11) - Ontario Tuition and Education Amounts", "ON(S11)", 1, 0, 0, 0, 9},
    {28, "GST370 - Employee and Partner GST/HST Rebate Application", "GST370", 0, 0, 0, 0, 0},
    {29, "T1206 - Tax on Split Income", "T1206", 0, 0, 0, 0, 0},
    {30, "T626 - Overseas Employment Tax Credit", "T626", 0, 0, 0, 0, 0},
    {31, "T691 - Alternative Minimum Tax", "T691", 0, 0, 0, 0, 0},
    {32, "T936 - Calculation of Cumulative Net Investment Loss (CNIL) to December 31, 2020", "T936", 0, 0, 0, 0, 0},
    {33, "T1273 - Statement A - Harmonized AgriStability and AgriInvest Programs (prior years)", "T1273 (old)", 0, 1, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {35, "T2209 - Federal Foreign Tax Credits", "T2209", 0, 1, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {37, "T2017 - Summary of Reserves on Dispositions of Capital Property", "T2017", 0, 0, 0, 0, 0},
    {38, "T5013 - Statement of Partnership Income", "T5013", 0, 1, 0, 1, 0},
    {39, "T1A - Request for Loss Carryback", "T1A", 0, 0, 0, 0, 0},
    {40, "T657 - Calculation of Capital Gains Deduction for 2020", "T657", 0, 0, 0, 0, 0},
    {41, "BC428 - British Columbia Tax", "BC428", 1, 0, 0, 0, 2},
    {42, "BC479 - British Columbia Credits", "BC479", 1, 0, 0, 0, 2},
    {43, "BC(S2) - British Columbia Amounts Transferred From Your Spouse or Common-Law Partner", "BC(S2)", 1, 0, 0, 0, 2},
    {44, "BC(S11) - British Columbia Tuition and Education Amounts", "BC(S11)", 1, 0, 0, 0, 2},
    {45, "AB428 - Alberta Tax and Credits", "AB428", 1, 0, 0, 0, 1},
    {46, "AB479 - Alberta Credits", "AB479", 1, 0, 0, 0, 1},
    {47, "AB(S2) - Alberta Amounts Transferred From Your Spouse or Common-Law Partner", "AB(S2)", 1, 0, 0, 0, 1},
    {48, "AB(S11) - Alberta Tuition and Education Amounts", "AB(S11)", 1, 0, 0, 0, 1},
    {49, "T2222 - Northern Residents Deductions - 2020", "T2222", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {51, "T2121 - Statement of Fishing Activities", "T2121", 0, 1, 1, 1, 0},
    {52, "T1-DD(1) - Direct Deposit Request - Individuals", "T1-DD(1)", 0, 0, 0, 0, 0},
    {53, "RC71 - Statement of Discounting Transaction", "RC71", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {55, "T5004 - Claim for Tax Shelter Loss or Deduction", "T5004", 0, 1, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {57, "CPT20 - Election to Pay Canada Pension Plan Contributions", "CPT20", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {59, "T777 - Statement of Employment Expenses", "T777", 0, 0, 1, 1, 0},
    {60, "NL428 - Newfoundland and Labrador Tax and Credits", "NL428", 1, 0, 0, 0, 5},
    {61, "NL479 - Newfoundland and Labrador Credits", "NL479", 1, 0, 0, 0, 5},
    {62, "ONBEN - Application for the 2021 Ontario Trillium Benefit and Ontario Senior Homeowners' Property Tax Grant", "ONBEN", 1, 0, 0, 0, 9},
    {63, "SK479 - Saskatchewan Credits", "SK479", 1, 0, 0, 0, 12},
    {64, "NL(S2) - Newfoundland and Labrador Amounts Transferred From Your Spouse or Common-Law Partner", "NL(S2)", 1, 0, 0, 0, 5},
    {65, "NL(S11) - Newfoundland and Labrador Tuition and Education Amounts", "NL(S11)", 1, 0, 0, 0, 5},
    {66, "NT428 - Northwest Territories Tax", "NT428", 1, 0, 0, 0, 7},
    {67, "NT479 - Northwest Territories Credits", "NT479", 1, 0, 0, 0, 7},
    {68, "NT(S2) - Northwest Territories Amounts Transferred From Your Spouse or Common-Law Partner", "NT(S2)", 1, 0, 0, 0, 7},
    {69, "NT(S11) - Northwest Territories Tuition and Education Amounts", "NT(S11)", 1, 0, 0, 0, 7},
    {70, "NS428 - Nova Scotia Tax and Credits", "NS428", 1, 0, 0, 0, 6},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {72, "NS(S2) - Nova Scotia Amounts Transferred From Your Spouse or Common-Law Partner", "NS(S2)", 1, 0, 0, 0, 6},
    {73, "NS(S11) - Nova Scotia Tuition and Education Amounts", "NS(S11)", 1, 0, 0, 0, 6},
    {74, "NS479 - Nova Scotia Credits", "NS479", 1, 0, 0, 0, 6},
    {75, "NU428 - Nunavut Tax", "NU428", 1, 0, 0, 0, 8},
    {76, "NU(S2) - Nunavut Amounts Transferred From Your Spouse or Common-Law Partner", "NU(S2)", 1, 0, 0, 0, 8},
    {77, "NU(S11) - Nunavut Tuition and Education Amounts", "NU(S11)", 1, 0, 0, 0, 8},
    {78, "NU479 - Nunavut Credits", "NU479", 1, 0, 0, 0, 8},
    {79, "PE(S2) - Prince Edward Island Amounts Transferred From Your Spouse or Common-Law Partner", "PE(S2)", 1, 0, 0, 0, 10},
    {80, "PE(S11) - Prince Edward Island Tuition and Education Amounts", "PE(S11)", 1, 0, 0, 0, 10},
    {81, "SK428 - Saskatchewan Tax", "SK428", 1, 0, 0, 0, 12},
    {82, "SK(S2) - Saskatchewan Amounts Transferred From Your Spouse or Common-Law Partner", "SK(S2)", 1, 0, 0, 0, 12},
    {83, "SK(S11) - Saskatchewan Tuition and Education Amounts", "SK(S11)", 1, 0, 0, 0, 12},
    {84, "MB428 - Manitoba Tax", "MB428", 1, 0, 0, 0, 3},
    {85, "MB479 - Manitoba Credits", "MB479", 1, 0, 0, 0, 3},
    {86, "PE428 - Prince Edward Island Tax and Credits", "PE428", 1, 0, 0, 0, 10},
    {87, "PE(S12) - Prince Edward Island Volunteer Firefighter and Volunteer Search and Rescue Tax Credit", "PE(S12)", 1, 0, 0, 0, 10},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {89, "T1219 - Provincial or Territorial Alternative Minimum Tax", "T1219", 0, 0, 0, 0, 0},
    {90, "MB(S2) - Manitoba Amounts Transferred From Your Spouse or Common-Law Partner", "MB(S2)", 1, 0, 0, 0, 3},
    {91, "MB(S11) - Manitoba Tuition and Education Amounts", "MB(S11)", 1, 0, 0, 0, 3},
    {92, "TL2 - Claim for Meals and Lodging Expenses", "TL2", 0, 0, 1, 1, 0},
    {93, "T1 Return Summary", "Summary", 0, 0, 0, 0, 0},
    {94, "NB(S2) - New Brunswick Amounts Transferred From Your Spouse or Common-Law Partner", "NB(S2)", 1, 0, 0, 0, 4},
    {95, "NB(S11) - New Brunswick Tuition and Education Amounts", "NB(S11)", 1, 0, 0, 0, 4},
    {96, "T183 - Information Return for Electronic Filing of an Individual's Income Tax and Benefit Return", "T183", 0, 0, 0, 0, 0},
    {97, "T1153 - Discounter's Information", "T1153", 0, 0, 0, 0, 0},
    {98, "NB428 - New Brunswick Tax and Credits", "NB428", 1, 0, 0, 0, 4},
    {99, "NB(S12) - New Brunswick Seniors' Home Renovation Tax Credit", "NB(S12)", 1, 0, 0, 0, 4},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {101, "T1135 - Foreign Income Verification Statement", "T1135", 0, 0, 0, 0, 0},
    {102, "T1-M - Moving Expenses Deduction", "T1-M", 0, 0, 0, 0, 0},
    {103, "T1223 - Clergy Residence Deduction", "T1223", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {105, "T746 - Calculating Your Deduction for Refund of Unused RRSP, PRPP and SPP Contributions", "T746", 0, 0, 0, 0, 0},
    {106, "YT479 - Yukon Credits", "YT479", 1, 0, 0, 0, 13},
    {107, "T1229 - Statement of Resource Expenses and Depletion Allowance", "T1229", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {109, "T1273 - Statement A - Harmonized AgriStability and AgriInvest Programs Information and Statement of Farming Activities", "T1273", 0, 1, 0, 0, 0},
    {110, "YT(S2) - Yukon Amounts Transferred From Your Spouse or Common-Law Partner", "YT(S2)", 1, 0, 0, 0, 13},
    {111, "YT(S11) - Yukon Tuition and Education Amounts", "YT(S11)", 1, 0, 0, 0, 13},
    {112, "YT428 - Yukon Tax", "YT428", 1, 0, 0, 0, 13},
    {113, "T1170 - Capital Gains on Gifts of Certain Capital Property", "T1170", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {116, "T1-ADJ - T1 Adjustment Request", "T1-ADJ", 0, 1, 0, 0, 0},
    {117, "T1013 - Authorizing or Cancelling a Representative", "T1013", 0, 0, 0, 0, 0},
    {118, "T1032 - Joint Election to Split Pension Income", "T1032", 0, 0, 0, 0, 0},
    {119, "Schedule 6 - Canada Workers Benefit", "Schedule 6", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {124, "T2205 - Calculating Amounts from a Spousal or Common-law Partner RRSP, RRIF or SPP to Include in Income", "T2205", 0, 0, 0, 0, 0},
    {125, "T2125 - Statement of Business or Professional Activities", "T2125", 0, 1, 1, 1, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {131, "T2125 - Statement of Business Activities (Commission Income)", "T2125 (commission)", 0, 1, 1, 1, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {136, "RC267 - Employee Contributions to a United States Retirement Plan - Temporary Assignments", "RC267", 0, 0, 0, 0, 0},
    {137, "RC268 - Employee Contributions to a United States Retirement Plan - Cross-Border Commuters", "RC268", 0, 0, 0, 0, 0},
    {138, "RC269 - Employee Contributions to a Foreign Pension Plan or Social Security Arrangement - Non-United States Plans or Arrangements", "RC269", 0, 0, 0, 0, 0},
    {139, "Schedule 13 - Employment Insurance Premiums on Self-Employment and Other Eligible Earnings", "Schedule 13", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {145, "RC359 - Tax on Excess Employees Profit Sharing Plan Amounts", "RC359", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {147, "T2091(IND) - Designation of a Property as a Principal Residence by an Individual", "T2091(IND)", 0, 1, 1, 1, 0},
    {148, "RC381 - Inter-provincial Calculation for CPP and QPP Contributions and Overpayments for 2020", "RC381", 0, 0, 0, 0, 0},
    {149, "RC383 - Tax-Exempt Earned Income and Contributions for the Canada Pension Plan", "RC383", 0, 0, 0, 0, 0},
    {150, "Schedule 8 - Canada Pension Plan Contributions and Overpayment for 2020", "Schedule 8", 0, 0, 0, 0, 0},
    {151, "Schedule 1-A - Family Tax Cut (prior years)", "Schedule 1-A", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {156, "T2203 - Provincial and Territorial Taxes for 2020 - Multiple Jurisdictions", "T2203", 0, 0, 0, 0, 0},
    {157, "Schedule 12 - Home Accessibility Expenses", "Schedule 12", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {159, "T1 Return Summary (return as first filed)", "Summary (re-file)", 0, 0, 0, 0, 0},
    {160, "T1255 - Designation of a Property as a Principal Residence by the Legal Representative of a Deceased Individual", "T1255", 0, 1, 1, 1, 0},
    {161, "T1159 - Income Tax Return for Electing Under Section 216", "T1159", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {165, "T1 Return Summary (prior year)", "Summary (prior year)", 0, 0, 0, 0, 0},
    {166, "Schedule 14 - Climate Action Incentive", "Schedule 14", 0, 0, 0, 0, 0},
    {167, "Schedule A - Statement of World Income and Schedule B - Allowable Amount of Non-Refundable Tax Credits", "Schedule A/B", 0, 0, 0, 0, 0},
    {168, "Schedule C - Electing Under Section 217 of the Income Tax Act", "Schedule C", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {171, "T90 - Income Exempt from Tax under the Indian Act", "T90", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {173, "T224 - Provincial Tax Credit Allocation", "T224", 0, 0, 0, 0, 0},
    {174, "T225 - Provincial Tax Credit Recapture", "T225", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {177, "T1134 - Information Return Relating to Controlled and Not-Controlled Foreign Affiliates", "T1134", 0, 0, 0, 0, 0},
    {178, "T1134 Supplement - Foreign Affiliate Information", "T1134 Supplement", 0, 1, 0, 0, 0},
    {179, "T777S - Statement of Employment Expenses for Working at Home Due to COVID-19", "T777S", 0, 0, 1, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {181, "T185 - Pre-authorized Debit Agreement", "T185", 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {184, "RC59 - Business Consent for Offline Access", "RC59", 0, 0, 0, 0, 0},
    {185, "RC59X - Cancel Business Consent or Delegated Authority", "RC59X", 0, 0, 0, 0, 0},
};

// The number in each array's name is the province code, and each row pairs a form type with its
// mandatory flag. Here, for Alberta, AB428 (45) is mandatory, while AB479 (46), AB(S2) (47) and
// AB(S11) (48) are not.
static const ProvinceFormRow s_prov1[] = {{45, 1}, {46, 0}, {47, 0}, {48, 0}};
static const ProvinceFormRow s_prov2[] = {{41, 1}, {42, 1}, {43, 0}, {44, 0}};
static const ProvinceFormRow s_prov3[] = {{84, 1}, {85, 1}, {90, 0}, {91, 0}};
static const ProvinceFormRow s_prov4[] = {{98, 1}, {99, 0}, {94, 0}, {95, 0}};
static const ProvinceFormRow s_prov5[] = {{60, 1}, {61, 1}, {64, 0}, {65, 0}};
// The credits form is not mandatory in each province that has one: NS479 (74) carries 0 here,
// whereas BC479 (42) carries 1.
static const ProvinceFormRow s_prov6[] = {{70, 1}, {74, 0}, {72, 0}, {73, 0}};
static const ProvinceFormRow s_prov7[] = {{66, 1}, {67, 1}, {68, 0}, {69, 0}};
static const ProvinceFormRow s_prov8[] = {{75, 1}, {78, 1}, {76, 0}, {77, 0}};
// Ontario has a fifth row, the ONBEN application (62), which is mandatory as well; its count in
// Province_Forms_Info is 5 for that reason.
static const ProvinceFormRow s_prov9[] = {{24, 1}, {25, 1}, {26, 0}, {27, 0}, {62, 1}};
// Prince Edward Island has no 479 form in the table, so its second row is PE(S12), type 87.
static const ProvinceFormRow s_prov10[] = {{86, 1}, {87, 0}, {79, 0}, {80, 0}};
// There is no array for code 11, Quebec; its slot in Province_Forms_Info is blank instead.
static const ProvinceFormRow s_prov12[] = {{81, 1}, {63, 0}, {82, 0}, {83, 0}};
static const ProvinceFormRow s_prov13[] = {{112, 1}, {106, 1}, {110, 0}, {111, 0}};

// Indexed by province code, 0 to 13. The counts are written by hand and must equal the lengths of
// the arrays above: IsFormMandatory walks count rows, so a larger number would read past the end
// and a smaller one would hide the last forms. Slots 0 and 11 have no rows, which GetProvinceForms
// reports as null.
const ProvinceFormsList Province_Forms_Info[14] = {
    {nullptr, 0},
    {s_prov1, 4},
    {s_prov2, 4},
    {s_prov3, 4},
    {s_prov4, 4},
    {s_prov5, 4},
    {s_prov6, 4},
    {s_prov7, 4},
    {s_prov8, 4},
    {s_prov9, 5},
    {s_prov10, 4},
    {nullptr, 0},
    {s_prov12, 4},
    {s_prov13, 4},
};

// Indexed by slip type, with each filled row repeating its index as its type. Type 12 is unused
// and its blank row must stay, or T5013 and the slips after it would move down one place and
// GetSlipInfo would no longer find them.
const GlobalSlipInfo Global_Slips_Info[Global_Slips_Num] = {
    {0, nullptr, nullptr, 0},
    {1, "T4", "T4 - Statement of Remuneration Paid", 0},
    {2, "T4A", "T4A - Statement of Pension, Retirement, Annuity, and Other Income", 0},
    {3, "T4A(P)", "T4A(P) - Statement of Canada Pension Plan Benefits", 0},
    {4, "T4RSP", "T4RSP - Statement of RRSP Income", 0},
    {5, "T4E", "T4E - Statement of Employment Insurance and Other Benefits", 0},
    {6, "T4A(OAS)", "T4A(OAS) - Statement of Old Age Security", 0},
    {7, "T4RIF", "T4RIF - Statement of Income from a Registered Retirement Income Fund", 0},
    {8, "T5", "T5 - Statement of Investment Income", 1},
    {9, "T3", "T3 - Statement of Trust Income Allocations and Designations", 1},
    {10, "T5003", "T5003 - Statement of Tax Shelter Information", 1},
    {11, "T5007", "T5007 - Statement of Benefits", 0},
    {0, nullptr, nullptr, 0},
    {13, "T5013", "T5013 - Statement of Partnership Income", 1},
    {14, "T4PS", "T4PS - Statement of Employee Profit-Sharing Plan Allocations and Payments", 0},
    {15, "T4A-RCA", "T4A-RCA - Statement of Distributions from a Retirement Compensation Arrangement (RCA)", 0},
    {16, "T5006", "T5006 - Statement of Registered Labour-Sponsored Venture Capital Corporation Class A Shares", 1},
    {17, "RC62", "RC62 - Universal Child Care Benefit Statement", 0},
    {18, "RC210", "RC210 - Working Income Tax Benefit Advance Payments Statement", 0},
    {19, "T5008", "T5008 - Statement of Securities Transactions", 0},
    {20, "RRSP Receipt", "RRSP Contribution Receipt", 0},
    {21, "MB Shelter", "Manitoba Shelter Benefit", 0},
    {22, "PRPP", "PRPP - Pooled Registered Pension Plan Contribution Receipt", 0},
    {23, "T1204", "T1204 - Government Service Contract Payments", 0},
    {24, "NR4", "NR4 - Statement of Amounts Paid or Credited to Non-Residents of Canada", 0},
    {25, "T2202", "T2202 - Tuition and Enrolment Certificate", 0},
};

// Indexed by wizard type, with a blank row 0. The types 1 to 6 run without a gap, and
// GetTaxWizardInfo relies on this: it does not compare the row's type with the index.
const GlobalTaxWizardInfo Global_TaxWizard_Info[Global_TaxWizard_Num] = {
    {0, nullptr, {0, 0, 0}, 0},
    {1, "General Information", {0, 0, 0}, 1},
    {2, "Last Year's Amounts", {0, 0, 0}, 1},
    {3, "Dependants", {0, 0, 0}, 1},
    {4, "Medical Expenses", {0, 0, 0}, 1},
    {5, "RRSP Contributions", {0, 0, 0}, 1},
    {6, "Provincial Information", {0, 0, 0}, 1},
};

// Indexed by province code, the same numbering that the provincial rows of the form table and
// Province_Forms_Info use; changing the order here would break both. Codes 1 to 13 are the
// provinces and territories, 14 to 16 the kinds of non-resident, which share the abbreviation
// "ZZ". Row 0 holds empty texts rather than null pointers, so it can be handed out as the row for
// no province.
const GlobalProvInfo Global_Provs_Info[Global_Provs_Num] = {
    {0, "", "", "", ""},
    {1, "Alberta", "Alberta", "AB", "qvprov_ab"},
    {2, "British Columbia", "Colombie-Britannique", "BC", "qvprov_bc"},
    {3, "Manitoba", "Manitoba", "MB", "qvprov_mb"},
    {4, "New Brunswick", "Nouveau-Brunswick", "NB", "qvprov_nb"},
    {5, "Newfoundland and Labrador", "Terre-Neuve-et-Labrador", "NL", "qvprov_nl"},
    {6, "Nova Scotia", "Nouvelle-Ecosse", "NS", "qvprov_ns"},
    {7, "Northwest Territories", "Territoires du Nord-Ouest", "NT", "qvprov_nt"},
    {8, "Nunavut", "Nunavut", "NU", "qvprov_nu"},
    {9, "Ontario", "Ontario", "ON", "qvprov_on"},
    {10, "Prince Edward Island", "Ile-du-Prince-Edouard", "PE", "qvprov_pe"},
    {11, "Quebec", "Quebec", "QC", "qvprov_qc"},
    {12, "Saskatchewan", "Saskatchewan", "SK", "qvprov_sk"},
    {13, "Yukon", "Yukon", "YT", "qvprov_yt"},
    {14, "Non-resident", "Non-resident", "ZZ", ""},
    {15, "Non-resident (section 216)", "Non-resident (article 216)", "ZZ", ""},
    {16, "Non-resident (Schedule C)", "Non-resident (annexe C)", "ZZ", ""},
};

// The forms every federal return is checked for when it is set up or read: 1 always, 0 when
// the return needs them.
const FederalFormRow Federal_Forms_Info[] = {
    {1, 1}, {93, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {9, 0}, {11, 0}, {119, 0},
    {150, 0}, {166, 0}, {167, 0}, {168, 0},
};
// Computed from the array, so a row added above is counted without further change; it is 14 now.
// The division works only where the whole array is visible, as it is here.
const int Federal_Forms_Num = int(sizeof Federal_Forms_Info / sizeof Federal_Forms_Info[0]);

// Finds a form by direct index, then makes sure that the slot is in use. Most form functions below
// rest on this one, so a type that it refuses gets their empty answer: "", false or 0.
const GlobalFormInfo *GetFormInfo(int formType)
{
    // Type 0 has to be refused here: the blank row 0 has type 0, so the comparison below would
    // accept it.
    if (formType <= 0 || formType >= Global_Forms_Num)
        return nullptr;
    const GlobalFormInfo *row = &Global_Forms_Info[formType];
    // A blank slot has type 0 and so differs from its index: type 10 gives null, while type 45
    // gives the AB428 row. The same test turns away a row put in the wrong place.
    return row->type == formType ? row : nullptr;
}

// Works like GetFormInfo, for slips: type 12 lies within the range but its slot is blank, so the
// answer is null, as it is for type 0.
const GlobalSlipInfo *GetSlipInfo(int slipType)
{
    if (slipType <= 0 || slipType >= Global_Slips_Num)
        return nullptr;
    const GlobalSlipInfo *row = &Global_Slips_Info[slipType];
    return row->type == slipType ? row : nullptr;
}

// The range test alone decides, since the slots after 0 are all filled. If a blank slot is ever
// put in the table, this needs the type comparison that GetFormInfo has, or GetTaxWizardName would
// hand out a null name.
const GlobalTaxWizardInfo *GetTaxWizardInfo(int wizardType)
{
    if (wizardType <= 0 || wizardType >= Global_TaxWizard_Num)
        return nullptr;
    return &Global_TaxWizard_Info[wizardType];
}

// Code 0 is accepted, unlike type 0 in the lookups above, and gives the row of empty texts. Null
// therefore means a code outside the table, not a missing province.
const GlobalProvInfo *GetProvInfo(int code)
{
    if (code < 0 || code >= Global_Provs_Num)
        return nullptr;
    return &Global_Provs_Info[code];
}

// Gives the forms of one province, or null when there are none to walk, so that a caller who gets
// a list can use its rows without a further test.
const ProvinceFormsList *GetProvinceForms(int code)
{
    // 13 is the last index of Province_Forms_Info. The non-resident codes 14 to 16 are valid for
    // GetProvInfo but lie outside this shorter table.
    if (code < 0 || code > 13)
        return nullptr;
    const ProvinceFormsList *list = &Province_Forms_Info[code];
    // Codes 0 and 11 pass the range test, but their slots have no rows, so they too end as null.
    return list->rows ? list : nullptr;
}

// For an unused type the answer is an empty text, not the null title stored in the blank row,
// because GetFormInfo has already refused that row. The result can be shown without a null test.
const char *GetFormTitle(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row ? row->title : "";
}

// Short names tell apart forms that share an official number: 125 is "T2125" and 131 is "T2125
// (commission)"; 109 is "T1273" and 33 is "T1273 (old)". A new row for such a form needs a short
// name of its own.
const char *GetFormShortName(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row ? row->shortName : "";
}

// Unused types such as 12 give an empty text through the null from GetSlipInfo.
const char *GetSlipName(int slipType)
{
    const GlobalSlipInfo *row = GetSlipInfo(slipType);
    return row ? row->name : "";
}

// Type 0 gives an empty text because GetTaxWizardInfo refuses it; its row holds a null name.
const char *GetTaxWizardName(int wizardType)
{
    const GlobalTaxWizardInfo *row = GetTaxWizardInfo(wizardType);
    return row ? row->name : "";
}

// An empty text has two sources: code 0 finds its blank row, while a code such as -1 finds no row
// at all. A caller who must tell them apart has to ask GetProvInfo.
const char *GetProvName(int code)
{
    const GlobalProvInfo *row = GetProvInfo(code);
    return row ? row->name : "";
}

// The abbreviation does not lead back to the code in each case: 14, 15 and 16 all give "ZZ", which
// GetProvCodeFromAbbrev turns into 0.
const char *GetProvAbbrev(int code)
{
    const GlobalProvInfo *row = GetProvInfo(code);
    return row ? row->abbrev : "";
}

// An unused type counts as not multiple, since the null row is tested before its flag is read.
bool IsMultipleForm(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row && row->multiple;
}

// Reads the sfd flag of the form's row; a type without a row gives false.
bool IsSFDForm(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row && row->sfd;
}

// These are the three summary forms: the current one, the one as first filed and the prior year's.
// They have ordinary rows in the table, so their titles can still be looked up. IsOfferedForm
// names the same three types, so a new summary form has to be added in both places.
bool IsHiddenForm(int formType)
{
    return formType == 93 || formType == 159 || formType == 165;
}

namespace {

// Forms that a return file of any year is read without.
bool droppedFromEveryFile(int formType)
{
    // The list mixes types that still have a row, namely 2, 8, 30 and 151, with types whose slots
    // are blank, such as 34 and 71. A row in the table therefore does not mean that the form is
    // read from a file.
    switch (formType) {
    case 2: case 8: case 30: case 34: case 36: case 71: case 100: case 114: case 115:
    case 120: case 127: case 134: case 141: case 142: case 151:
        return true;
    default:
        return false;
    }
}

} // namespace

// Joins two rules: forms dropped whatever the year, tested first, and forms dropped only after a
// certain tax year. For type 2 the year makes no difference; for type 19 it decides.
bool IsDroppedFormType(int formType, int taxYear)
{
    if (droppedFromEveryFile(formType))
        return true;
    switch (formType) {
    case 19: case 22: case 33:
        // 2007 is the last year in which T1164 (19), T1175 (22) and the older T1273 (33) are kept:
        // type 33 gives false for 2007 and true for 2008. The current T1273, type 109, is not
        // affected.
        return taxYear > 2007;
    default:
        return false;
    }
}

// Works by exclusion: the T1 itself, the summaries, T1159 (161), T224 (173) and T225 (174) are
// refused, then the forms dropped for every year. It does not look at the table, so whether a type
// has a row at all is a question for GetFormInfo.
bool IsOfferedForm(int formType)
{
    switch (formType) {
    case 1:
    case 93:
    case 159:
    case 161:
    case 165:
    case 173:
    case 174:
        return false;
    default:
        // No tax year is known here, so only the year-independent list counts; types 19, 22 and 33
        // are not held back by this function.
        return !droppedFromEveryFile(formType);
    }
}

// Forms and slips are numbered separately, so a slip type must go to IsSlipSharable: 8 is the old
// Schedule 8 as a form but the T5 as a slip.
bool IsFormSharable(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row && row->sharable;
}

// With the present table this is true for T5, T3, T5003, T5013 and T5006; the other slips, and
// unused types, give false.
bool IsSlipSharable(int slipType)
{
    const GlobalSlipInfo *row = GetSlipInfo(slipType);
    return row && row->sharable;
}

// The flag in the row decides, not the title: T1219 (89) and T2203 (156) deal with provincial tax
// but are not marked as provincial forms.
bool IsProvincialForm(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row && row->provincial;
}

// Decides in two stages. For kind 1 the main return forms are settled first, from the province
// alone; what is left is looked up in the province's own list. Federal_Forms_Info is not
// consulted, so a form such as Schedule 3 (4) gives false here.
bool IsFormMandatory(int kind, int province, int formType)
{
    // The T1 with its summary and the T1159 replace each other: under PROV_SECTION216 only type
    // 161 is mandatory, under another province only types 1 and 93. These returns come before the
    // province list, so they also hold for a province without one, such as Quebec.
    if (kind == 1 && (formType == 1 || formType == 93))
        return province != PROV_SECTION216;
    if (kind == 1 && formType == 161)
        return province == PROV_SECTION216;
    // Null for codes 0, 11 and those above 13, which have no provincial forms to demand.
    const ProvinceFormsList *list = GetProvinceForms(province);
    if (!list)
        return false;
    // The first row of that type gives the answer, even when its flag is 0. For Ontario (9), type
    // 62 is found in the fifth row and gives true; type 26 is found in the third and gives false.
    for (int i = 0; i < list->count; ++i)
        if (list->rows[i].type == formType)
            return list->rows[i].mandatory != 0;
    // A form of another province ends here: ON428 (24) is not in Alberta's list, so it is not
    // mandatory there.
    return false;
}

// Covers the codes of real provinces and territories, leaving out 0 and the non-resident codes.
// Quebec (11) gives true although GetProvinceForms has no list for it, so the one test does not
// stand in for the other.
bool IsProvinceSupported(int code)
{
    return code >= 1 && code <= 13;
}

// Gives the province code of a provincial form, for example 9 for ON428 (24). 0 means either a
// form with no province of its own, such as the T1, or a type without a row; GetFormInfo tells
// these apart.
int getFormProv(int formType)
{
    const GlobalFormInfo *row = GetFormInfo(formType);
    return row ? row->province : 0;
}

// The reverse of GetProvAbbrev for codes 1 to 13, by a search through the rows that ignores case,
// so "on" and "ON" both give 9. The whole abbreviation must match, and an unknown one gives 0.
int GetProvCodeFromAbbrev(const char *abbrev)
{
    if (!abbrev || !*abbrev)
        return 0;
    // Starting at 1 skips the blank row, and stopping at 13 leaves out the three "ZZ" rows, whose
    // shared abbreviation could not name a single code.
    for (int i = 1; i <= 13; ++i)
        if (qstricmp(Global_Provs_Info[i].abbrev, abbrev) == 0)
            return i;
    return 0;
}
