// The fields of each event's message, as the dispatcher (events/dispatch.cpp) builds them, for the
// reference (tools/qmref).
#pragma once

namespace qm {

// What installs an event's callback, its "action" and the fields its message carries besides
// "action" and "userdata" (the latter only when user data was given). A row with a null action
// ends the table.
struct EventFields {
  const char* installed_by;
  const char* action;
  const char* fields;
};
extern const EventFields kEventFields[];

}  // namespace qm
