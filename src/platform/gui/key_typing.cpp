#include "platform/gui/key_typing.h"

#include <QGuiApplication>

#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(KORVANA_HAVE_XTEST)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace {

#if defined(Q_OS_WIN)

// The focused control of the foreground window's thread gets every character as
// WM_CHAR, as a keyboard would give it.
class WindowsTyper : public KeyTyper
{
public:
    bool Supported() override { return true; }

    TypingResult Type(const QString &text) override
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
        if (!GetGUIThreadInfo(thread, &info) || !info.hwndFocus)
            return TypingResult::NoFocus;
        for (const QChar c : text)
            SendMessageW(info.hwndFocus, WM_CHAR, WPARAM(c.unicode()), 0);
        return TypingResult::Typed;
    }
};

#elif defined(KORVANA_HAVE_XTEST)

// The keyboard of the X display through XTest. A character without a key of its own
// in the current layout is put for a moment on a spare key code.
class XTestTyper : public KeyTyper
{
public:
    ~XTestTyper() override
    {
        if (!m_display)
            return;
        FreeSpareKeys();
        XCloseDisplay(m_display);
    }

    bool Supported() override { return Display() != nullptr; }

    TypingResult Type(const QString &text) override
    {
        ::Display *d = Display();
        if (!d)
            return TypingResult::NotSupported;
        Window focus = None;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        if (focus == None)
            return TypingResult::NoFocus;
        for (const QChar c : text)
            TypeKeySym(d, KeySymOf(c));
        XFlush(d);
        return TypingResult::Typed;
    }

private:
    ::Display *Display()
    {
        if (m_tried)
            return m_display;
        m_tried = true;
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        m_display = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
        return m_display;
    }

    static KeySym KeySymOf(QChar c)
    {
        switch (c.unicode()) {
        case '\r': return XK_Return;
        case '\n': return XK_Linefeed;
        case '\t': return XK_Tab;
        case '\b': return XK_BackSpace;
        default: break;
        }
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e)
            return KeySym(c.unicode());
        if (c.unicode() >= 0xa0 && c.unicode() <= 0xff)
            return KeySym(c.unicode());
        return KeySym(0x01000000 | c.unicode());
    }

    void TypeKeySym(::Display *d, KeySym sym)
    {
        KeyCode code = XKeysymToKeycode(d, sym);
        bool shift = false;
        if (code) {
            if (XkbKeycodeToKeysym(d, code, 0, 0) == sym) {
            } else if (XkbKeycodeToKeysym(d, code, 0, 1) == sym) {
                shift = true;
            } else {
                code = 0;
            }
        }
        if (!code) {
            TypeOnSpareKey(d, sym);
            return;
        }
        const KeyCode shiftKey = XKeysymToKeycode(d, XK_Shift_L);
        if (shift)
            XTestFakeKeyEvent(d, shiftKey, True, CurrentTime);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        if (shift)
            XTestFakeKeyEvent(d, shiftKey, False, CurrentTime);
    }

    // Types sym on a key code that carried nothing, mapped to it for the run: the
    // program that gets the key reads the mapping when it reads the key, later than
    // this returns, so a mapping is never taken back while a key of it may be on its
    // way. Each character keeps its own spare key; when they run out the oldest is
    // mapped anew.
    void TypeOnSpareKey(::Display *d, KeySym sym)
    {
        if (m_spare.empty())
            FindSpareKeys(d);
        if (m_spare.empty())
            return;
        size_t slot = 0;
        while (slot < m_mapped.size() && m_mapped[slot] != sym)
            ++slot;
        if (slot == m_mapped.size()) {
            slot = m_next++ % m_spare.size();
            m_mapped.resize(m_spare.size(), NoSymbol);
            m_mapped[slot] = sym;
            KeySym both[2] = {sym, sym};
            XChangeKeyboardMapping(d, m_spare[slot], 2, both, 1);
            XSync(d, False);
        }
        XTestFakeKeyEvent(d, KeyCode(m_spare[slot]), True, CurrentTime);
        XTestFakeKeyEvent(d, KeyCode(m_spare[slot]), False, CurrentTime);
        XSync(d, False);
    }

    void FindSpareKeys(::Display *d)
    {
        int minCode = 0, maxCode = 0, perCode = 0;
        XDisplayKeycodes(d, &minCode, &maxCode);
        KeySym *map = XGetKeyboardMapping(d, KeyCode(minCode), maxCode - minCode + 1, &perCode);
        if (!map)
            return;
        for (int code = maxCode; code >= minCode && m_spare.size() < 16; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - minCode) * perCode + i] == NoSymbol;
            if (empty)
                m_spare.push_back(code);
        }
        XFree(map);
    }

    // The spare keys get their empty mapping back.
    void FreeSpareKeys()
    {
        KeySym none[2] = {NoSymbol, NoSymbol};
        for (size_t i = 0; i < m_mapped.size(); ++i)
            if (m_mapped[i] != NoSymbol)
                XChangeKeyboardMapping(m_display, m_spare[i], 2, none, 1);
        XSync(m_display, False);
    }

    std::vector<int> m_spare;
    std::vector<KeySym> m_mapped;
    size_t m_next = 0;
    bool m_tried = false;
    ::Display *m_display = nullptr;
};

#endif

class UnsupportedTyper : public KeyTyper
{
public:
    bool Supported() override { return false; }
    TypingResult Type(const QString &) override { return TypingResult::NotSupported; }
};

KeyTyper *g_installed = nullptr;

KeyTyper &DesktopTyper()
{
#if defined(Q_OS_WIN)
    static WindowsTyper typer;
#elif defined(KORVANA_HAVE_XTEST)
    static XTestTyper typer;
#else
    static UnsupportedTyper typer;
#endif
    return typer;
}

} // namespace

KeyTyper &CurrentKeyTyper()
{
    return g_installed ? *g_installed : DesktopTyper();
}

void SetKeyTyper(KeyTyper *t)
{
    g_installed = t;
}

QString KeyTypingNotSupportedText()
{
    return QStringLiteral("Ввод кодов в другие программы (эмуляция клавиатуры) на этом рабочем столе "
                          "не поддерживается.\r\nКоды с телефона будут добавляться в таблицу программы.");
}
