#pragma once

#include <QObject>

// The root of everything a form owns; a handler's Sender is one.
using TObject = QObject;
