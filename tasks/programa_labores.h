#pragma once
// What the service-task program hands to start-up and exit before its form loads: the
// shared lookup object's set-up and the release of the GUI components.
namespace kes {

void InstalarComponentesLabores();

}  // namespace kes
