#pragma once
// The wait cursor over a stretch of long work: on from construction until end() or destruction,
// whichever comes first, so a message box can be shown with the normal cursor.

#include "appcore.h"

class WaitCursor
{
public:
    WaitCursor() { beginWaitCursor(); }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void end()
    {
        if (m_on)
            endWaitCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};
