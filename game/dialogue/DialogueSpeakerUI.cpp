/*
 * Fills a panel for one line: name and portrait change at once, while the text goes to the typer.
 * A null portrait is assigned too, replacing the previous speaker's.
 */
#include "game/dialogue/DialogueSpeakerUI.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/dialogue/TextTyper.h"

void DialogueSpeakerUI::UpdateUI(const std::string& speakerName, const engine::SpritePtr& speakerIcon,
                                 const std::string& line) {
  if (engine::Text* label = nameText.get()) label->SetText(speakerName);
  if (engine::Image* image = icon.get()) image->sprite = speakerIcon;
  if (TextTyper* typer = dialogueText.get()) typer->Play(line);
}
