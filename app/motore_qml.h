#pragma once

class QQmlEngine;

// Lets an engine find the app's QML module, which lives in app.so's
// resources under qrc:/Ondalia. Every engine (the window's, the view tests')
// goes through here.
void preparaMotoreQml(QQmlEngine &engine);
