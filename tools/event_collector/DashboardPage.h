// The dashboard's page (dashboard/index.html), built into the program so that it serves without files.
#pragma once

namespace Tools::EventCollector {

extern const char* const DashboardPage;

}  // namespace Tools::EventCollector
