#pragma once
// The family's dependants table: an array of fixed-width dependant records, shared by both
// spouses' returns and handed to the provincial modules.

#include <QtGlobal>

class MyDataStream;

struct DependantRecord
{
    enum { NameSize = 80, TextSize = 80 };
    enum Relationship { Child = 0, Parent = 1, Grandparent = 2, Sibling = 3, Other = 4 };
    char firstName[NameSize];   // UTF-8, at most 79 bytes, zero-terminated
    char lastName[NameSize];
    int relationship;           // Relationship
    int infirm;                 // non-zero: mentally or physically infirm
    double netIncome;           // the dependant's net income
    int birthYear;              // 0 when not known
    int birthMonth;             // 1-12, 0 when not known
    char sin[TextSize];
    char address[TextSize];
    double monthsLivedWith;     // a count, held as an amount

    void clear();
    // Inline: the calculation asks both of every slot many times in each pass.
    bool isUsed() const { return firstName[0] != 0 || lastName[0] != 0 || birthYear > 0; }
    // Age at the end of the tax year; -1 without a birth year.
    int ageInTaxYear(int taxYear = 2020) const { return birthYear > 0 ? taxYear - birthYear : -1; }
    // Copies the UTF-8 bytes of a text into a buffer of size bytes: cut at size - 1 bytes and
    // always terminated.
    static void setText(char *buffer, int size, const QByteArray &utf8);
};

class DependantInfoStruct
{
public:
    enum { MaxRecords = 64, FamilySlots = 12 };

    DependantInfoStruct() = default;
    DependantInfoStruct(const DependantInfoStruct &other);
    DependantInfoStruct &operator=(const DependantInfoStruct &other);
    ~DependantInfoStruct();

    // Room for n records (existing ones kept, new ones empty); n is limited to 0..MaxRecords.
    void AllocData(int n);
    void FreeData();
    int GetCount() const { return m_count; }
    DependantRecord *GetAt(int i) { return (i >= 0 && i < m_count) ? &m_data[i] : nullptr; }
    const DependantRecord *GetAt(int i) const { return (i >= 0 && i < m_count) ? &m_data[i] : nullptr; }

    bool operator==(const DependantInfoStruct &other) const;
    bool operator!=(const DependantInfoStruct &other) const { return !(*this == other); }

    // Writes or reads the table (the stream's direction decides). Reading a damaged table
    // (count outside 0..MaxRecords or a short read) leaves it empty and answers false.
    bool serilize(quint32 version, MyDataStream &ar);

    // Counts over the used records, ages at the end of 2020; bounds inclusive.
    int GetDepNumberBetweenAges(int from, int to) const;
    int GetDepChildrenNumberBetweenAges(int from, int to) const;
    int GetDepChildrenNumberBetweenAges_Infirm(int from, int to, bool infirm) const;
    // Infirm dependants aged `age` or over; with a negative age, of any age.
    int GetInfirmDependantsNumberNotUnderAge(int age) const;
    int GetInfirmDependentNumberUnderAge18() const;
    // Children under 18 and other dependants (infirm adults, parents, grandparents) that count
    // for line 30500 / the eligible-dependant amount.
    int GetDepChildrenNumberForLine305() const;
    int GetDepOtherThanChildrenNumberForLine305() const;

private:
    DependantRecord *m_data = nullptr;
    int m_count = 0;
};
