# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_stamps'
#

DROP TABLE IF EXISTS `vr_stamps`;

CREATE TABLE `vr_stamps` (
  `ST_ID` int(11) unsigned NOT NULL auto_increment,
  `ST_NOMINAL` double default '0',
  `ST_IN_SOUVENIR_SHEET` int(2) unsigned default '0',
  `ST_CATEGORY` mediumtext default NULL,
  `ST_POSTMARK` mediumtext default NULL,
  `ST_INDEX` int(11) unsigned NOT NULL default '0',
  `ST_COUNTRY` mediumtext default NULL,
  `ST_CURRENCY` mediumtext default NULL,
  `ST_QUALITY` mediumtext default NULL,
  `ST_DONATOR` mediumtext default NULL,
  `ST_CREATED` date default NULL,
  `ST_INCOME` date default NULL,
  `ST_IS_PRICE` int(2) unsigned default '0',
  `ST_PRICE` double default '0',
  `ST_IS_YEAR` int(2) unsigned default '0',
  `ST_YEAR` int(11) NOT NULL default '0',
  `ST_COMMENTS` mediumtext default NULL,
  `ST_CUSTOM_FIELD1` mediumtext default NULL,
  `ST_CUSTOM_FIELD2` mediumtext default NULL,
  `ST_CUSTOM_FIELD3` mediumtext default NULL,
  `ST_CUSTOM_FIELD4` mediumtext default NULL,
  `ST_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`ST_ID`),
  UNIQUE KEY `ST_ID` (`ST_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;



#
# Table structure for table 'vr_images'
#

DROP TABLE IF EXISTS `vr_images`;

CREATE TABLE `vr_images` (
  `IS_ID` int(11) unsigned NOT NULL auto_increment,
  `IS_COLLECTIBLE_INDEX` float default NULL,
  `IS_TITLE` text default NULL,
  `IS_URL` text default NULL,
  `IS_TYPE` text default NULL,
  `IS_COMMENTS` text default NULL,
  `IS_COPYRIGHTS` text default NULL,
  `IS_IS_SPECIMEN` int(2) unsigned default '0',
  `IS_IS_SAMPLE` int(2) unsigned default '0',
  `IS_IMAGE` longblob default NULL,
  PRIMARY KEY  (`IS_ID`),
  UNIQUE KEY `IS_ID` (`IS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_stamps'
#

INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`,`IS_URL`,`IS_TYPE`,`IS_COMMENTS`,`IS_COPYRIGHTS`,`IS_IS_SPECIMEN`,`IS_IS_SAMPLE`,`IS_IMAGE`) VALUES(4000000000,"Face",NULL,NULL,NULL,NULL,0,0,0x0027225cff);
INSERT INTO `vr_stamps` (`ST_NOMINAL`,`ST_IN_SOUVENIR_SHEET`,`ST_CATEGORY`,`ST_POSTMARK`,`ST_INDEX`,`ST_COUNTRY`,`ST_CURRENCY`,`ST_QUALITY`,`ST_DONATOR`,`ST_CREATED`,`ST_INCOME`,`ST_IS_PRICE`,`ST_PRICE`,`ST_IS_YEAR`,`ST_YEAR`,`ST_COMMENTS`,`ST_CUSTOM_FIELD1`,`ST_CUSTOM_FIELD2`,`ST_CUSTOM_FIELD3`,`ST_CUSTOM_FIELD4`,`ST_CUSTOM_FIELD5`) VALUES(0.50,1,"Air; \"mail\"","Berlin\'s \\ post",4000000000,"Ελλάδα","Mark","VF; fine",NULL,"2020-01-31","2021-03-04",1,12.50,1,-50,"{\\rtf1\\deftab708\\pard\\plain multi\\par line; \'quoted\'}",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_stamps` (`ST_NOMINAL`,`ST_IN_SOUVENIR_SHEET`,`ST_CATEGORY`,`ST_POSTMARK`,`ST_INDEX`,`ST_COUNTRY`,`ST_CURRENCY`,`ST_QUALITY`,`ST_DONATOR`,`ST_CREATED`,`ST_INCOME`,`ST_IS_PRICE`,`ST_PRICE`,`ST_IS_YEAR`,`ST_YEAR`,`ST_COMMENTS`,`ST_CUSTOM_FIELD1`,`ST_CUSTOM_FIELD2`,`ST_CUSTOM_FIELD3`,`ST_CUSTOM_FIELD4`,`ST_CUSTOM_FIELD5`) VALUES(1,0,NULL,NULL,2,NULL,NULL,NULL,NULL,"2022-06-15",NULL,0,0,0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
