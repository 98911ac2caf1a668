#pragma once

// The allocator's settings for this program, and giving its free memory
// back. The app runs everything on one thread; the few threads Qt starts
// (network, the image thread pool, the sound decoder) come and go, and
// glibc would give each new one an arena of its own, which keeps what it
// freed for good. Elsewhere both calls do nothing.
namespace Memoria {

// Once, first thing in main, before any thread is started.
void configura();

// Hands the pages the allocator holds free back to the system: after a
// hand or a table, whose pictures and objects have just gone.
void restituisci();

} // namespace Memoria
