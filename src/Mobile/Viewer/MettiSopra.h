#pragma once

class QGraphicsItem;
class QGraphicsScene;

// Puts item on the scene (if it is not there yet) above every item shown at
// this moment: how message boxes and prompts open over whatever is on screen.
void mettiSopra(QGraphicsScene* scene, QGraphicsItem* item);

// The way back: hides item and takes it off its scene, so the next
// mettiSopra puts it on top again.
void togliDaSopra(QGraphicsItem* item);
