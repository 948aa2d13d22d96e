// Starts a program and reports how long it took until its top-level window
// with the given title was mapped, and the program's resident memory at
// that moment: "<milliseconds> <kB>" on one line. The clock starts just
// before the program is started and stops when the X server tells this
// watcher that the window is mapped and titled (no polling: MapNotify from
// the root window, PropertyNotify from each new window). The program is
// stopped at once so its memory is read at that moment, then killed.
// Expects a display without a window manager (Xvfb), where top-level
// windows are children of the root.
//   map_watch TITLE PROGRAM [ARGUMENTS...]
#define _GNU_SOURCE
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static xcb_connection_t* conn;
static xcb_atom_t netWmName, utf8String;
static const char* wanted;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

static int hasTitle(xcb_window_t w) {
    const xcb_atom_t names[2] = {netWmName, XCB_ATOM_WM_NAME};
    const size_t length = strlen(wanted);
    for (int i = 0; i < 2; ++i) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(conn, xcb_get_property(conn, 0, w, names[i], XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), NULL);
        int same = r && r->format == 8 && (size_t)xcb_get_property_value_length(r) == length &&
                   memcmp(xcb_get_property_value(r), wanted, length) == 0;
        free(r);
        if (same) return 1;
    }
    return 0;
}

static int isMapped(xcb_window_t w) {
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, w), NULL);
    int mapped = r && r->map_state != XCB_MAP_STATE_UNMAPPED;
    free(r);
    return mapped;
}

static long residentKb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    wanted = argv[1];
    // Xvfb refuses a connection now and then while it cleans up after the
    // program it just lost (a full listen queue): try again before the clock.
    conn = xcb_connect(NULL, NULL);
    for (int i = 0; i < 50 && xcb_connection_has_error(conn); ++i) {
        xcb_disconnect(conn);
        usleep(20000);
        conn = xcb_connect(NULL, NULL);
    }
    if (xcb_connection_has_error(conn)) {
        fprintf(stderr, "map_watch: cannot open the display (error %d)\n", xcb_connection_has_error(conn));
        return 2;
    }
    netWmName = atom("_NET_WM_NAME");
    utf8String = atom("UTF8_STRING");
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t c = xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_generic_error_t* error = xcb_request_check(conn, c);
    if (error) {
        fprintf(stderr, "map_watch: cannot watch the root window\n");
        return 2;
    }

    const double start = now();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (pid < 0) return 2;

    int status = 1;
    struct pollfd display = {.fd = xcb_get_file_descriptor(conn), .events = POLLIN};
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(conn);
        if (!event) {
            if (xcb_connection_has_error(conn)) break;
            // The program ended without showing its window, or never shows it.
            if (waitpid(pid, NULL, WNOHANG) == pid) {
                fprintf(stderr, "map_watch: %s ended before its window was mapped\n", argv[2]);
                return 1;
            }
            if (now() - start > 30e3) {
                fprintf(stderr, "map_watch: no window titled \"%s\" within 30 s\n", wanted);
                break;
            }
            poll(&display, 1, 100);
            continue;
        }
        xcb_window_t candidate = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            xcb_window_t w = ((xcb_create_notify_event_t*)event)->window;
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // A title set before this takes effect is read at the map.
            xcb_change_window_attributes(conn, w, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(conn);
            break;
        }
        case XCB_MAP_NOTIFY:
            candidate = ((xcb_map_notify_event_t*)event)->window;
            break;
        case XCB_PROPERTY_NOTIFY: {
            xcb_property_notify_event_t* p = (xcb_property_notify_event_t*)event;
            if ((p->atom == netWmName || p->atom == XCB_ATOM_WM_NAME) && isMapped(p->window)) candidate = p->window;
            break;
        }
        }
        free(event);
        if (candidate != XCB_WINDOW_NONE && hasTitle(candidate)) {
            const double elapsed = now() - start;
            kill(pid, SIGSTOP);
            printf("%.1f %ld\n", elapsed, residentKb(pid));
            status = 0;
            break;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    return status;
}
