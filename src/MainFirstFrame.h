#pragma once

class QWidget;

// The start-up benchmark's seam (bench/avvio). With MARVINO_FIRST_FRAME set
// in the environment, the first frame painted on surface is reported on
// stdout, once it has been flushed, as "first-frame <ns>" (CLOCK_MONOTONIC,
// the clock the benchmark reads just before it spawns the program), and the
// program quits; with the value "stay" it goes on running, so that its
// memory can be read after the frame. Without the variable nothing is
// installed. The bare Qt program the start-up is compared with uses the same
// seam, so both are measured alike.
namespace MainFirstFrame {

void arm(QWidget* surface);

} // namespace MainFirstFrame
