#pragma once

// No campaign in progress: from start-up to the first new game, and again
// once a campaign has ended.
extern bool NotPlaying;

// The check mark of the "BGM(&M)" menu item: background music wanted.
extern bool BgmEnabled;
