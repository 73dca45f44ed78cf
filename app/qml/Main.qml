import QtQuick
import Ondalia

// The app's root, hosted by the runner's window and kept at its size.
OndaliaApp {}
