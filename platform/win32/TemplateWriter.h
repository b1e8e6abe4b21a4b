// Sorbelin - in-memory dialog templates (DLGTEMPLATE and its items) for the
// system's dialog functions, written word by word.
#pragma once

#include "platform/win32/WinApi.h"

#include <string>
#include <vector>

class TemplateWriter
{
public:
    // The dialog's header: styles, number of items, place and size in
    // dialog units, no menu, the system's dialog class, caption and font.
    TemplateWriter(DWORD style, DWORD exStyle, int items, int x, int y, int cx, int cy, const std::wstring& caption,
                   int pointSize, const std::wstring& fontFace)
    {
        Dword(style);
        Dword(exStyle);
        for (int v : {items, x, y, cx, cy, 0, 0})
            m_words.push_back(static_cast<WORD>(v));
        Text(caption);
        m_words.push_back(static_cast<WORD>(pointSize));
        Text(fontFace);
    }

    // One control of a system class (its atom), on a double-word boundary.
    void Item(DWORD style, int id, WORD atom, int x, int y, int cx, int cy, const std::wstring& text)
    {
        if (m_words.size() % 2)
            m_words.push_back(0);
        Dword(style);
        Dword(0);
        for (int v : {x, y, cx, cy, id})
            m_words.push_back(static_cast<WORD>(v));
        m_words.push_back(0xFFFF);
        m_words.push_back(atom);
        Text(text);
        m_words.push_back(0); // no creation data
    }

    LPCDLGTEMPLATEW Get() const { return reinterpret_cast<LPCDLGTEMPLATEW>(m_words.data()); }

private:
    void Dword(DWORD v)
    {
        m_words.push_back(LOWORD(v));
        m_words.push_back(HIWORD(v));
    }
    void Text(const std::wstring& text)
    {
        for (wchar_t c : text)
            m_words.push_back(static_cast<WORD>(c));
        m_words.push_back(0);
    }

    std::vector<WORD> m_words;
};

// Atoms of the system's control classes.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kListBoxAtom = 0x0083;
constexpr WORD kComboBoxAtom = 0x0085;
