#!/usr/bin/env python3
"""The table pages on a browser of 2017: headless chromium with the calls newer than that taken
out before any page script runs. A table is joined, a board's contract tapped in, the page
reloaded (the taps are kept), the network cut: "Show score" says the server cannot be reached and
the result, agreed, is kept and sent once the network is back. The suits in four colours, chosen
on the table's page, stay chosen on the pair's and the room's pages, which come up past
"Loading". axe-core checks the pages met. Exits non-zero with the reason when
anything is not as expected."""
import json
import sys

from play_tables import Accessibility, Table, browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready

# What browsers of 2017 lack and the pages once called.
NEWER_CALLS = [
    'Element.prototype.replaceChildren', 'Document.prototype.replaceChildren',
    'DocumentFragment.prototype.replaceChildren', 'Element.prototype.replaceWith',
    'Element.prototype.toggleAttribute', 'Promise.prototype.finally', 'Promise.allSettled',
    'Array.prototype.flat', 'Array.prototype.flatMap', 'String.prototype.replaceAll',
    'String.prototype.matchAll', 'Object.fromEntries', 'window.structuredClone',
]


def network(driver, offline):
    """The server out of reach, or back: every request to it fails while it is cut."""
    driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/api/*'] if offline else []})


def main():
    with open(sys.argv[1], encoding='utf-8') as source:
        plan = json.load(source)
    driver = browser()
    faults = []
    try:
        removal = ''.join('try { delete %s; } catch (e) {}' % call for call in NEWER_CALLS)
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': removal})
        driver.execute_cdp_cmd('Network.enable', {})
        axe = Accessibility(driver, plan['axe'])
        # Joined in this very tab, where the calls are taken out.
        driver.get('%s?s=%d&t=%d&c=%s' % (plan['base'], plan['section'], plan['table'],
                                         plan['code']))
        table = Table(driver, plan, None)
        if driver.execute_script('return typeof Element.prototype.replaceChildren') != 'undefined':
            faults.append('the newer calls were not taken out')
        table.click('btn-four-colour')
        board = plan['board']
        table.fill_contract(board)
        driver.refresh()
        table.wait.until(ready.presence_of_element_located((By.ID, 'btn-score')))
        chosen = driver.find_element(By.CSS_SELECTOR, 'label[for="level-%d"]' % board['level'])
        if 'chosen' not in (chosen.get_attribute('class') or ''):
            faults.append('the contract tapped in before the reload is lost')
        network(driver, True)
        table.click('btn-score')
        try:
            told = table.wait.until(ready.presence_of_element_located((By.ID, 'message'))).text
        except Exception:
            raise AssertionError('no message without the server: ' +
                                 driver.find_element(By.ID, 'app').text)
        if 'cannot be reached' not in told:
            faults.append('"Show score" without the server says "%s"' % told)
        axe.check('the entry page without the server, in four colours')
        table.click('btn-agree')
        network(driver, False)

        def sent(d):
            button = d.find_elements(By.ID, 'board-%d' % board['board'])
            return button and 'done' in (button[0].get_attribute('class') or '') and \
                'sending' not in button[0].text
        table.wait.until(sent)

        for page, shown in (('pair', (By.ID, 'pair-NS')), ('room', (By.ID, 'message'))):
            driver.get(plan['base'] + page)
            table.wait.until(ready.presence_of_element_located(shown))
            if 'Loading' in driver.find_element(By.ID, 'app').text:
                faults.append('the %s page stays at "Loading"' % page)
            if driver.execute_script('return document.documentElement.className') != 'four-colour':
                faults.append('the four colours chosen are not kept on the %s page' % page)
            axe.check('the %s page' % page)
    finally:
        driver.quit()
    faults += ['axe-core: ' + fault for fault in axe.faults]
    if faults:
        raise AssertionError('; '.join(faults))
    print('the pages ran without the newer calls')


if __name__ == '__main__':
    main()
