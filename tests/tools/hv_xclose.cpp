// Finds a top-level window by its exact title and asks it to close the way a window manager does
// (a WM_DELETE_WINDOW client message), so that the application's own close path runs.
// Usage: hv_xclose "Window Title"   — exit 0 when a window was found and asked, 1 otherwise.
//        hv_xclose --intern-atoms    — creates the window-manager atoms on a bare X server.
//
// A bare Xvfb has no window manager, so the WM_PROTOCOLS atoms do not exist yet; the toolkit only
// looks them up (it does not create them) when it makes a window, and then never recognises a
// close request. Interning them before the application starts gives it what a desktop would.

#include <X11/Xlib.h>
#include <cstdio>
#include <cstring>
#include <string>

static bool propertyEquals (Display* display, Window window, const char* property, const char* title)
{
    Atom actualType;
    int actualFormat;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    bool matches = false;

    if (XGetWindowProperty (display, window, XInternAtom (display, property, False), 0, 1024, False,
                            AnyPropertyType, &actualType, &actualFormat, &count, &remaining, &data) == Success
        && data != nullptr)
    {
        matches = actualFormat == 8 && std::string (reinterpret_cast<char*> (data), count) == title;
        XFree (data);
    }

    return matches;
}

static bool titleMatches (Display* display, Window window, const char* title)
{
    return propertyEquals (display, window, "_NET_WM_NAME", title)
        || propertyEquals (display, window, "WM_NAME", title);
}

static Window findWindow (Display* display, Window parent, const char* title)
{
    Window root, parentOut, *children = nullptr;
    unsigned int count = 0;

    if (! XQueryTree (display, parent, &root, &parentOut, &children, &count))
        return 0;

    Window found = 0;

    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        if (titleMatches (display, children[i], title))
            found = children[i];
        else
            found = findWindow (display, children[i], title);
    }

    if (children != nullptr)
        XFree (children);

    return found;
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: hv_xclose TITLE | --intern-atoms\n");
        return 2;
    }

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "hv_xclose: cannot open display\n");
        return 1;
    }

    if (std::strcmp (argv[1], "--intern-atoms") == 0)
    {
        // WM_STATE: the toolkit asks a window whether it is minimised as soon as it is placed.
        for (auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
            XInternAtom (display, name, False);

        XSync (display, False);
        XCloseDisplay (display);
        return 0;
    }

    Window window = findWindow (display, DefaultRootWindow (display), argv[1]);
    if (window == 0)
    {
        XCloseDisplay (display);
        return 1;
    }

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
    XCloseDisplay (display);
    return 0;
}
