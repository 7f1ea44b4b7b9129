// The notifications as a user sees them: each with its kind ("success", "info", "warning",
// "error") and its text.

// Records every notification drawn from now on, so a test can tell how often one appeared
// after it has gone.
export async function watchNotices(app) {
  await app.find(".Toastify");
  await app.driver.executeScript(`
    window.__notices = [];
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes)
          if (node instanceof Element)
            window.__notices.push(...[node, ...node.querySelectorAll(".Toastify__toast")].filter((n) => n.matches(".Toastify__toast")));
    }).observe(document.querySelector(".Toastify"), { childList: true, subtree: true });`);
}

// What was drawn since watchNotices, or what is drawn now when nothing is watched.
export async function noticesSeen(app) {
  return app.driver.executeScript(`
    const nodes = window.__notices ?? [...document.querySelectorAll(".Toastify__toast")];
    return nodes.map((n) => ({ kind: n.className.match(/Toastify__toast--(\\w+)/)?.[1], text: n.textContent }));`);
}

// Until a notification of `kind` whose text is `text` (a string, a regular expression, or a
// test of the text) is seen.
export async function waitForNotice(app, kind, text) {
  const matches = typeof text === "function" ? text : text instanceof RegExp ? (t) => text.test(t) : (t) => t === text;
  let seen = [];
  await app.driver
    .wait(async () => (seen = await noticesSeen(app)).some((n) => n.kind === kind && matches(n.text)), 30000)
    .catch(() => {
      throw new Error(`no ${kind} notice ${String(text)}; saw ${JSON.stringify(seen)}`);
    });
}
