#pragma once
// Every process-wide service back to its state at program start, for runs
// that share one process (tests): the director with its scheduler, action
// manager, touch and back-key dispatch and running scene; the clock; the
// random sources; the texture cache; the audio back end; the settings store;
// the trace sink; the asset root.
namespace eng {

void resetProcessServices();

}  // namespace eng
