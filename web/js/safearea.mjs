// The screen's safe area: the insets a notch, rounded corners or a home bar take from the page,
// as CSS gives them (env(safe-area-inset-*), measured by a hidden element's padding), in the
// canvas's backing-store pixels, so that the game keeps its canvas inside them.

// probe: an element whose padding is the four insets; ratio: backing-store pixels per CSS pixel.
export function safeInsets(probe, ratio, getStyle = (e) => getComputedStyle(e)) {
  const style = getStyle(probe);
  const px = (side) => {
    const value = Number.parseFloat(style[`padding${side}`]);
    return Number.isFinite(value) && value > 0 ? Math.round(value * ratio) : 0;
  };
  return { top: px("Top"), right: px("Right"), bottom: px("Bottom"), left: px("Left") };
}
