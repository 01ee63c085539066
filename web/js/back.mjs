// The phone's back (Android's gesture or button, a browser's back): it does what Escape does in
// the window, closing the top panel or screen, back towards the menu, and leaves the page only
// from the menu. The page keeps one history entry of its own above the one it was opened with;
// a back takes the page down to the first, and the game either goes back (the entry is put
// back, for the next one) or has nothing to go back from (the page then goes back once more,
// which leaves it, or closes the installed app).

// game.back() -> true when the game went back; history, the page's History (a fake in tests).
export function keepBackInTheGame(game, { history = window.history, target = window } = {}) {
  const mark = { juegoquiz: "game" };
  const ours = () => history.state?.juegoquiz === "game";
  if (!ours()) history.pushState(mark, "");
  const onPop = () => {
    if (ours()) return;  // forward again onto our entry: nothing to do
    if (game.back()) {
      history.pushState(mark, "");
    } else {
      target.removeEventListener("popstate", onPop);
      history.back();
    }
  };
  target.addEventListener("popstate", onPop);
  return () => target.removeEventListener("popstate", onPop);
}
