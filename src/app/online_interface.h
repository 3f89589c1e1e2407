// The online windows as a Qt plugin interface. Its IID carries this build's identity (the
// version and a hash of the sources' headers, made when the build is configured), so the
// program uses only a plugin built from the same sources: the two share Program's layout.
#pragma once

#include "online_build_id.h"
#include "ui/net/online_module.h"

#include <QObject>

Q_DECLARE_INTERFACE(zentavo::OnlineWindows, ZENTAVO_ONLINE_IID)
