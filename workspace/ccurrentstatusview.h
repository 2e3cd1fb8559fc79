/*
 * Holds a position as a member index, a kind and two ids, and answers questions about it. A
 * negative index means no position, and the queries then answer false or 0.
 */
#pragma once
// Where the user stands in a return: the member, the kind of item and its ids.

class CCurrentStatusView
{
public:
    CCurrentStatusView() = default;
    virtual ~CCurrentStatusView() = default;

    // The ids keep their old values; the queries test index first, so these do not show through.
    void reset()
    {
        index = -1;
        kind = 0;
    }
    void set(int memberIndex, int itemKind, int firstId, int secondId)
    {
        index = memberIndex;
        kind = itemKind;
        id1 = firstId;
        id2 = secondId;
    }

    bool isKind9() const { return index >= 0 && kind == 9; }
    bool isKind7() const { return index >= 0 && kind == 7; }
    bool isKind3() const { return index >= 0 && kind == 3; }
    bool isKind5() const { return index >= 0 && kind == 5; }
    // After set(0, 9, 4, 2), isPair(4, 2) is true; with kind 7 it is false.
    bool isPair(int first, int second) const
    {
        return index >= 0 && (kind == 9 || kind == 3) && id1 == first && id2 == second;
    }
    bool isFirst(int first) const { return index >= 0 && kind == 7 && id1 == first; }
    bool isSecond(int second) const { return index >= 0 && kind == 5 && id2 == second; }
    int pairFirstId() const { return index >= 0 && (kind == 9 || kind == 3) ? id1 : 0; }
    int pairId() const { return pairFirstId(); }

    int index = -1;
    int kind = 0;
    int id1 = 0;
    int id2 = 0;
    int spare = 0;
};
