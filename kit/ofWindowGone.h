// ofWindowGone: a window destroyed by another client (xdotool windowclose,
// a window manager killing it) ends the process as a closed window does.
//
// freeglut ignores the DestroyNotify. A frame in flight then fails on the
// dead window; with none in flight freeglut, seeing the window unmapped,
// simply stops drawing and the program would idle on with no window. So
// the kit asks after the window whenever it is hidden, and the request
// fails the same way.
//
// Xlib's default handler would print the error and call exit(1), and that
// can hang: freeglut's own exit handler closes the display, which waits for
// a reply inside the very call that is reporting the error. So an error
// naming our window (BadWindow, BadDrawable, GLX's GLXBadDrawable or
// GLXBadWindow) runs the kit's exit handler here (app exit, stream closed,
// app deleted, as for Escape), flushes standard output and error and ends
// with status 0 without the remaining exit handlers. Any other X error goes
// to the handler that was there before.
#pragma once

// Call once, with the window's GLX context current.
void ofEndWhenWindowDestroyed();

// One round trip about the window: ends the process as above if it is
// gone, returns if it is only hidden.
void ofCheckWindowStillThere();
