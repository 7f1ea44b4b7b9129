// The keyboard as a user's: key events go to whatever holds the focus, which they never move.
// (An element's own sendKeys first gives it the focus, and this driver then puts a text
// field's caret at its end, which no user's key press does.)

// One chord: the keys held down in order, then let go in reverse.
export async function press(app, ...chord) {
  const keys = app.driver.actions();
  for (const key of chord) keys.keyDown(key);
  for (const key of [...chord].reverse()) keys.keyUp(key);
  await keys.perform();
}

// Keys typed one after another: texts letter by letter, named keys as they are.
export async function typeKeys(app, ...keys) {
  await app.driver.actions().sendKeys(...keys).perform();
}
